/*
 * Prepares the scene for the level number saved in the preferences, by switching objects on or off
 * and moving vehicles to that level's spawn point. Start runs SetUpLevel, which changes only what
 * the level's case names, so everything else keeps the state the scene gave it. Level 2 goes on in
 * two timed steps, CalltoCamera and then CalltoMaincamera. Describe registers the objects, these
 * two steps and a closing method for each help panel by name.
 */
#include "play/Gamemanager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

void Gamemanager::On(const Obj& o) {
  o->SetActive(true);
}
void Gamemanager::Off(const Obj& o) {
  o->SetActive(false);
}

// Copies position and rotation only; the active state is left alone, so an object can be placed
// before it is switched on, as Truck1 is in level 2.
void Gamemanager::Place(const Obj& x, const Obj& spawn) {
  x->transform().setPosition(spawn->transform().position());
  x->transform().setRotation(spawn->transform().rotation());
}

// Moves the four trucks to the same spot whether or not they are switched on; Oiltanker is not
// among them and is placed on its own.
void Gamemanager::PlaceAllTrucks(const Obj& spawn) {
  Place(Truck1, spawn);
  Place(Truck2, spawn);
  Place(Truck3, spawn);
  Place(Truck4, spawn);
}

void Gamemanager::Start() {
  SetUpLevel(engine().prefs().GetInt(keys::kCurrentLevel));
}

void Gamemanager::SetUpLevel(int level) {
  // No case undoes another: running this for two levels in one scene would leave the first level's
  // objects on.
  switch (level) {
    case 1:
      On(Level1);
      Off(maincamera);
      Off(Chasecamera);
      Off(Controls);
      break;
    case 2:
      On(Level2);
      On(Help2);
      Off(Controls);
      Off(Chasecamera);
      // The main camera is not touched here; CalltoMaincamera switches it off 12.5 + 1.0 = 13.5
      // seconds after the start. Truck1 is placed at once but switched on by CalltoCamera at 12.5.
      Invoke("CalltoCamera", 12.5);
      Place(Truck1, spawnPoint2);
      break;
    case 3:
      On(Level3);
      Off(maincamera);
      On(Help3);
      On(Truck2);
      On(excavatorControls);
      Place(Truck2, spawnPoint3);
      break;
    case 4:
      On(Level4);
      On(cranecontrols);
      Off(maincamera);
      On(Truck3);
      On(Help4);
      On(Ladle);
      Place(Truck3, spawnPoint4);
      break;
    case 5:
      On(Level5);
      // Level 18 uses the same set for its drilling: Truck3, the drill and its button, the stone
      // health bar and the crane controls on, ladleimage and DrillImage off.
      On(Truck3);
      On(Drill);
      On(Help5);
      On(Stonehealthbar);
      On(cranecontrols);
      Off(ladleimage);
      Off(DrillImage);
      On(drillbtn);
      Place(Truck3, spawnPoint5);
      break;
    case 6:
      On(Level6);
      Off(maincamera);
      On(excavatorControls);
      On(Help6);
      On(Truck2);
      Place(Truck2, spawnPoint6);
      break;
    case 7:
      On(Level7);
      Off(maincamera);
      On(Truck4);
      On(Help7);
      Place(Truck4, spawnPoint7);
      break;
    case 8:
      On(Level8);
      Off(maincamera);
      Off(Chasecamera);
      Off(Controls);
      On(Help8);
      break;
    case 9:
      On(Level9);
      Off(maincamera);
      Off(charecters);
      On(dimondbox);
      On(Help9);
      On(Truck1);
      Place(Truck1, spawnPoint9);
      break;
    case 10:
      On(Level10);
      Off(maincamera);
      On(Help10);
      On(Oiltanker);
      Place(Oiltanker, spawnPoint10);
      break;
    case 11:
      On(Level11);
      Off(maincamera);
      On(Help11);
      On(Oiltanker);
      Place(Oiltanker, spawnPoint11);
      break;
    case 12:
      On(Level12);
      Off(maincamera);
      On(excavatorControls);
      On(Truck2);
      On(Help12);
      // Only Truck2 is switched on here, yet all four trucks move to the spawn point; levels 13 to
      // 15 do likewise, each with its own truck switched on.
      PlaceAllTrucks(spawnPoint12);
      break;
    case 13:
      On(Level13);
      Off(maincamera);
      On(Truck4);
      On(Help13);
      PlaceAllTrucks(spawnPoint13);
      break;
    case 14:
      On(Level14);
      Off(maincamera);
      On(excavatorControls);
      On(Truck2);
      On(Help14);
      PlaceAllTrucks(spawnPoint14);
      break;
    case 15:
      On(Level15);
      Off(maincamera);
      On(Truck4);
      On(Help15);
      PlaceAllTrucks(spawnPoint15);
      break;
    case 16:  // the delivery truck in a tighter parking
      On(Level16);
      Off(maincamera);
      On(Truck1);
      On(Help16);
      Place(Truck1, spawnPoint16);
      break;
    case 17:  // the excavator with more stones
      On(Level17);
      Off(maincamera);
      On(excavatorControls);
      On(Truck2);
      On(Help17);
      Place(Truck2, spawnPoint17);
      break;
    case 18:  // the crane's drill on bigger stones
      On(Level18);
      Off(maincamera);
      On(Truck3);
      On(Drill);
      On(Help18);
      On(Stonehealthbar);
      On(cranecontrols);
      Off(ladleimage);
      Off(DrillImage);
      On(drillbtn);
      Place(Truck3, spawnPoint18);
      break;
    case 19:  // the dump truck on a longer route
      On(Level19);
      Off(maincamera);
      On(Truck4);
      On(Help19);
      Place(Truck4, spawnPoint19);
      break;
    case 20:  // the oil tanker's hardest parking
      On(Level20);
      Off(maincamera);
      On(Help20);
      On(Oiltanker);
      Place(Oiltanker, spawnPoint20);
      break;
    default:
      // Any other number sets nothing up: the scene stays as authored.
      break;
  }
}

// Ends level 2's opening: the chase camera, the truck and the controls come on together, and the
// main camera is left for one second more.
void Gamemanager::CalltoCamera() {
  On(Chasecamera);
  On(Truck1);
  On(Controls);
  Invoke("CalltoMaincamera", 1.0);
}

void Gamemanager::CalltoMaincamera() {
  Off(maincamera);
}

Gamemanager::Obj& Gamemanager::HelpPanel(int n) {
  Obj* panels[] = {&Help2,  &Help3,  &Help4,  &Help5,  &Help6,  &Help7,  &Help8,
                   &Help9,  &Help10, &Help11, &Help12, &Help13, &Help14, &Help15,
                   &Help16, &Help17, &Help18, &Help19, &Help20};
  // There is no panel for level 1, so n must be 2 to 20: 2 gives index 0 and 20 gives index 18,
  // the last.
  return *panels[n - 2];
}

// The panel number is a template argument so that each button has its own method without
// parameters for Describe to register; with N = 7 it switches Help7 off.
template <int N>
void Gamemanager::HelpBtn() {
  Off(HelpPanel(N));
}

namespace {
template <int N>
void DescribeHelpButtons(rh::ClassBuilder<Gamemanager>& c) {
  // Registers one N, then goes on to the next: 2 gives Help2btn, 20 gives Help20btn, and 21 ends
  // the recursion. It has to be if constexpr, since a plain if would go on instantiating the
  // template for ever higher N.
  if constexpr (N <= 20) {
    c.method(("Help" + std::to_string(N) + "btn").c_str(), &Gamemanager::HelpBtn<N>);
    DescribeHelpButtons<N + 1>(c);
  }
}
}  // namespace

void Gamemanager::Describe(rh::ClassBuilder<Gamemanager>& c) {
  using G = Gamemanager;
  // It switches and moves all of these without looking.
  const std::pair<const char*, Obj G::*> vehicles[] = {{"Truck1", &G::Truck1},
                                                       {"Truck2", &G::Truck2},
                                                       {"Truck3", &G::Truck3},
                                                       {"Truck4", &G::Truck4},
                                                       {"Oiltanker", &G::Oiltanker}};
  for (auto [name, member] : vehicles) c.field(name, member).required();
  Obj G::*levels[] = {&G::Level1,  &G::Level2,  &G::Level3,  &G::Level4,  &G::Level5,
                      &G::Level6,  &G::Level7,  &G::Level8,  &G::Level9,  &G::Level10,
                      &G::Level11, &G::Level12, &G::Level13, &G::Level14, &G::Level15,
                      &G::Level16, &G::Level17, &G::Level18, &G::Level19, &G::Level20};
  // The name comes from the place in the array: index 0 is Level1 and index 19 is Level20.
  // Reordering the array would tie a name to another level's member.
  for (int i = 0; i < 20; ++i)
    c.field(("Level" + std::to_string(i + 1)).c_str(), levels[i]).required();
  const std::pair<const char*, Obj G::*> parts[] = {{"Chasecamera", &G::Chasecamera},
                                                    {"maincamera", &G::maincamera},
                                                    {"Controls", &G::Controls},
                                                    {"Ladle", &G::Ladle},
                                                    {"Drill", &G::Drill},
                                                    {"cranecontrols", &G::cranecontrols},
                                                    {"ladleimage", &G::ladleimage},
                                                    {"DrillImage", &G::DrillImage},
                                                    {"excavatorControls", &G::excavatorControls},
                                                    {"charecters", &G::charecters},
                                                    {"dimondbox", &G::dimondbox},
                                                    {"Stonehealthbar", &G::Stonehealthbar},
                                                    {"drillbtn", &G::drillbtn}};
  for (auto [name, member] : parts) c.field(name, member).required();
  Obj G::*spawns[] = {&G::spawnPoint1,  &G::spawnPoint2,  &G::spawnPoint3,  &G::spawnPoint4,
                      &G::spawnPoint5,  &G::spawnPoint6,  &G::spawnPoint7,  &G::spawnPoint8,
                      &G::spawnPoint9,  &G::spawnPoint10, &G::spawnPoint11, &G::spawnPoint12,
                      &G::spawnPoint13, &G::spawnPoint14, &G::spawnPoint15, &G::spawnPoint16,
                      &G::spawnPoint17, &G::spawnPoint18, &G::spawnPoint19, &G::spawnPoint20};
  for (int i = 0; i < 20; ++i)
    c.field(("spawnPoint" + std::to_string(i + 1)).c_str(), spawns[i]).required();
  Obj G::*helps[] = {&G::Help2,  &G::Help3,  &G::Help4,  &G::Help5,  &G::Help6,
                     &G::Help7,  &G::Help8,  &G::Help9,  &G::Help10, &G::Help11,
                     &G::Help12, &G::Help13, &G::Help14, &G::Help15, &G::Help16,
                     &G::Help17, &G::Help18, &G::Help19, &G::Help20};
  // The panels start at 2, so index 0 becomes Help2 and index 18 Help20, the same offset as in
  // HelpPanel.
  for (int i = 0; i < 19; ++i)
    c.field(("Help" + std::to_string(i + 2)).c_str(), helps[i]).required();
  c.method("CalltoCamera", &G::CalltoCamera).method("CalltoMaincamera", &G::CalltoMaincamera);
  DescribeHelpButtons<2>(c);
}

}  // namespace rockhaul
