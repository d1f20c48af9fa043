// The gameplay scene as the game ships it, set up for every level number.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "play/Gamemanager.h"
#include "play/GameplayManager.h"

namespace rockhaul {
namespace {

constexpr double kFrame = 1.0 / 60;

// The gameplay scene loaded with "CurrentLevel" = level, one frame run.
class Level {
 public:
  // "CurrentLevel" has to be written before the scene loads, because the set-up depends on it;
  // with setCurrentLevel false the key stays unwritten and level is ignored. Frame(0) runs the
  // first frame without letting time pass, so a new Level shows the state before any delayed
  // switch.
  explicit Level(int level, bool setCurrentLevel = true) {
    rh::Log::SetEcho(false);
    if (setCurrentLevel) game.engine().prefs().SetInt("CurrentLevel", level);
    EXPECT_TRUE(game.engine().LoadSceneNow("GameScene"));
    game.Frame(0);
    manager = game.engine().FindComponent<Gamemanager>();
  }
  void RunUntil(double t) {
    while (game.engine().time().time() + 1e-9 < t) game.Frame(kFrame);
  }

  // Every object the set-up may switch, by field name.
  std::map<std::string, rh::GameObject*> Tracked() const {
    Gamemanager& g = *manager;
    // The keys must match the names that Cases() lists in on and off: a name spelled differently
    // there would add an entry that States() never reports, and the comparison would fail.
    std::map<std::string, rh::GameObject*> out = {
        {"Truck1", g.Truck1.get()},
        {"Truck2", g.Truck2.get()},
        {"Truck3", g.Truck3.get()},
        {"Truck4", g.Truck4.get()},
        {"Oiltanker", g.Oiltanker.get()},
        {"Chasecamera", g.Chasecamera.get()},
        {"maincamera", g.maincamera.get()},
        {"Controls", g.Controls.get()},
        {"Ladle", g.Ladle.get()},
        {"Drill", g.Drill.get()},
        {"cranecontrols", g.cranecontrols.get()},
        {"ladleimage", g.ladleimage.get()},
        {"DrillImage", g.DrillImage.get()},
        {"excavatorControls", g.excavatorControls.get()},
        {"charecters", g.charecters.get()},
        {"dimondbox", g.dimondbox.get()},
        {"Stonehealthbar", g.Stonehealthbar.get()},
        {"drillbtn", g.drillbtn.get()},
    };
    rh::GameObject* levels[] = {g.Level1.get(),  g.Level2.get(),  g.Level3.get(),  g.Level4.get(),
                                g.Level5.get(),  g.Level6.get(),  g.Level7.get(),  g.Level8.get(),
                                g.Level9.get(),  g.Level10.get(), g.Level11.get(), g.Level12.get(),
                                g.Level13.get(), g.Level14.get(), g.Level15.get(), g.Level16.get(),
                                g.Level17.get(), g.Level18.get(), g.Level19.get(), g.Level20.get()};
    // There is no Help1, so index 0 holds Help2 and the naming loop below adds 2: i = 18 gives
    // Help20.
    rh::GameObject* helps[] = {g.Help2.get(),  g.Help3.get(),  g.Help4.get(),  g.Help5.get(),
                               g.Help6.get(),  g.Help7.get(),  g.Help8.get(),  g.Help9.get(),
                               g.Help10.get(), g.Help11.get(), g.Help12.get(), g.Help13.get(),
                               g.Help14.get(), g.Help15.get(), g.Help16.get(), g.Help17.get(),
                               g.Help18.get(), g.Help19.get(), g.Help20.get()};
    for (int i = 0; i < 20; ++i) out["Level" + std::to_string(i + 1)] = levels[i];
    for (int i = 0; i < 19; ++i) out["Help" + std::to_string(i + 2)] = helps[i];
    return out;
  }
  // Reads each object's own active flag. An unbound object fails the expectation and is left out
  // of the map, so the rest are still checked.
  std::map<std::string, bool> States() const {
    std::map<std::string, bool> out;
    for (auto& [name, o] : Tracked()) {
      EXPECT_NE(o, nullptr) << name << " is not bound";
      if (o) out[name] = o->activeSelf();
    }
    return out;
  }

  Game game;
  // Points into the scene that game holds, so it is valid only as long as this Level. Tracked()
  // relies on it being set.
  Gamemanager* manager = nullptr;
};

// Expectations as differences from the untouched scene: an object in neither on nor off must keep
// its authored state, and listing one that is already in the wanted state does no harm. spawn is
// the number in the spawn point's name, 0 for a level that moves no vehicle.
struct LevelCase {
  int level;
  std::vector<std::string> on;
  std::vector<std::string> off;
  std::vector<std::string> placed;  // vehicles moved to the level's spawn point
  int spawn;
};

// What each level switches, against the scene as authored.
const std::vector<LevelCase>& Cases() {
  // Rows 12 to 15 place all four trucks but list only one as on, so the other three are moved
  // while their flags stay as authored. The rows for 0, 21, 99 and -1 are empty: a number outside
  // 1 to 20 must leave the scene as it was.
  static const std::vector<LevelCase> cases = {
      {1, {"Level1"}, {"maincamera", "Chasecamera", "Controls"}, {}, 0},
      {2, {"Level2", "Help2"}, {"Controls", "Chasecamera"}, {"Truck1"}, 2},
      {3, {"Level3", "Help3", "Truck2", "excavatorControls"}, {"maincamera"}, {"Truck2"}, 3},
      {4, {"Level4", "cranecontrols", "Truck3", "Help4", "Ladle"}, {"maincamera"}, {"Truck3"}, 4},
      {5,
       {"Level5", "Truck3", "Drill", "Help5", "Stonehealthbar", "cranecontrols", "drillbtn"},
       {"ladleimage", "DrillImage"},
       {"Truck3"},
       5},
      {6, {"Level6", "excavatorControls", "Help6", "Truck2"}, {"maincamera"}, {"Truck2"}, 6},
      {7, {"Level7", "Truck4", "Help7"}, {"maincamera"}, {"Truck4"}, 7},
      {8, {"Level8", "Help8"}, {"maincamera", "Chasecamera", "Controls"}, {}, 0},
      {9, {"Level9", "dimondbox", "Help9", "Truck1"}, {"maincamera", "charecters"}, {"Truck1"}, 9},
      {10, {"Level10", "Help10", "Oiltanker"}, {"maincamera"}, {"Oiltanker"}, 10},
      {11, {"Level11", "Help11", "Oiltanker"}, {"maincamera"}, {"Oiltanker"}, 11},
      {12,
       {"Level12", "excavatorControls", "Truck2", "Help12"},
       {"maincamera"},
       {"Truck1", "Truck2", "Truck3", "Truck4"},
       12},
      {13,
       {"Level13", "Truck4", "Help13"},
       {"maincamera"},
       {"Truck1", "Truck2", "Truck3", "Truck4"},
       13},
      {14,
       {"Level14", "excavatorControls", "Truck2", "Help14"},
       {"maincamera"},
       {"Truck1", "Truck2", "Truck3", "Truck4"},
       14},
      {15,
       {"Level15", "Truck4", "Help15"},
       {"maincamera"},
       {"Truck1", "Truck2", "Truck3", "Truck4"},
       15},
      // Beyond the first fifteen: the same machines in harder arrangements.
      {16, {"Level16", "Truck1", "Help16"}, {"maincamera"}, {"Truck1"}, 16},
      {17, {"Level17", "excavatorControls", "Truck2", "Help17"}, {"maincamera"}, {"Truck2"}, 17},
      {18,
       {"Level18", "Truck3", "Drill", "Help18", "Stonehealthbar", "cranecontrols", "drillbtn"},
       {"maincamera", "ladleimage", "DrillImage"},
       {"Truck3"},
       18},
      {19, {"Level19", "Truck4", "Help19"}, {"maincamera"}, {"Truck4"}, 19},
      {20, {"Level20", "Help20", "Oiltanker"}, {"maincamera"}, {"Oiltanker"}, 20},
      {0, {}, {}, {}, 0},
      {21, {}, {}, {}, 0},
      {99, {}, {}, {}, 0},
      {-1, {}, {}, {}, 0},
  };
  return cases;
}

TEST(LevelSetup, EachLevelSwitchesExactlyItsObjects) {
  // The scene as authored: "CurrentLevel" never written.
  Level authored(0, false);
  const std::map<std::string, bool> base = authored.States();
  std::map<std::string, glm::vec3> basePositions;
  for (auto& [name, o] : authored.Tracked()) basePositions[name] = o->transform().position();

  for (const LevelCase& c : Cases()) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Level l(c.level);
    // Starting from the full baseline makes the check exact. For level 2, Level2 and Help2 become
    // true, Controls and Chasecamera false, and everything else has to match the authored scene,
    // so an extra switch fails just as a missing one does.
    std::map<std::string, bool> want = base;
    for (const auto& name : c.on) want[name] = true;
    for (const auto& name : c.off) want[name] = false;
    EXPECT_EQ(l.States(), want);

    // Vehicles stand on the level's spawn point, with its rotation; the others stay put.
    std::set<std::string> placed(c.placed.begin(), c.placed.end());
    rh::GameObject* spawn = nullptr;
    if (c.spawn) spawn = l.game.engine().Find("spawnPoint" + std::to_string(c.spawn));
    // A row with spawn 0 looks nothing up, and any other row must find its object. This has to
    // stop the test, because the loop below dereferences spawn for placed vehicles.
    ASSERT_EQ(spawn != nullptr, c.spawn != 0);
    for (const char* v : {"Truck1", "Truck2", "Truck3", "Truck4", "Oiltanker"}) {
      const rh::Transform& t = l.Tracked()[v]->transform();
      if (placed.count(v)) {
        EXPECT_LT(glm::distance(t.position(), spawn->transform().position()), 1e-4f) << v;
        // A quaternion and its negative describe the same rotation, hence the absolute value. For
        // unit quaternions the dot product is the cosine of half the angle between them, so this
        // limit allows about half a degree.
        float dot = std::abs(glm::dot(t.rotation(), spawn->transform().rotation()));
        EXPECT_GT(dot, 1.0f - 1e-5f) << v << " does not face the spawn point's way";
      } else {
        EXPECT_LT(glm::distance(t.position(), basePositions[v]), 1e-4f) << v << " moved";
      }
    }
  }
}

// Level 2 hands the view over from the scene camera to the truck's: everything at 12.5 s, the
// scene camera off a second later, in game time, so a pause holds them back by its length.
TEST(LevelSetup, LevelTwoCameraHandOver) {
  struct Case {
    double pauseAt;  // seconds from the start; < 0: no pause
    double pauseFor;
  };
  for (Case c : {Case{-1, 0}, Case{5.0, 3.0}, Case{12.8, 2.0}}) {
    SCOPED_TRACE("pause at " + std::to_string(c.pauseAt));
    Level l(2);
    auto tracked = l.Tracked();
    auto& time = l.game.engine().time();
    const double start = time.unscaledTime();
    // Runs frames up to `t` seconds of real time from the start, pausing as the case says.
    auto advance = [&](double t) {
      // Measured in unscaled time, which keeps running while the time scale is 0; with scaled time
      // the loop would never get through a pause. The 1e-9 absorbs rounding from adding up 1/60
      // steps, which could otherwise cost an extra frame.
      while (time.unscaledTime() - start + 1e-9 < t) {
        double now = time.unscaledTime() - start;
        bool paused =
            c.pauseAt >= 0 && now + 1e-9 >= c.pauseAt && now + 1e-9 < c.pauseAt + c.pauseFor;
        time.SetTimeScale(paused ? 0.0 : 1.0);
        l.game.Frame(kFrame);
      }
    };
    // Calls must come in rising order of t, since advance() can only move forward.
    auto expectAt = [&](double t, bool chase, bool truck, bool controls, bool main) {
      advance(t);
      EXPECT_EQ(tracked["Chasecamera"]->activeSelf(), chase) << "at " << t;
      EXPECT_EQ(tracked["Truck1"]->activeSelf(), truck) << "at " << t;
      EXPECT_EQ(tracked["Controls"]->activeSelf(), controls) << "at " << t;
      EXPECT_EQ(tracked["maincamera"]->activeSelf(), main) << "at " << t;
    };
    // A pause delays only the switches still to come. Paused at 5.0 for 3 s, the hand-over moves
    // to 15.5 and the scene camera's switch-off to 16.5; paused at 12.8 for 2 s, the hand-over
    // stays at 12.5 and the switch-off moves to 15.5.
    const bool pausedFirst = c.pauseAt >= 0 && c.pauseAt < 12.5;
    const bool pausedSecond = c.pauseAt >= 0 && c.pauseAt < 13.5;
    const double handOver = 12.5 + (pausedFirst ? c.pauseFor : 0);
    const double mainOff = 13.5 + (pausedSecond ? c.pauseFor : 0);
    // Checking two frames before and one frame after each switch leaves room for frame rounding,
    // yet pins the switch to a window of 50 ms.
    expectAt(handOver - 2 * kFrame, false, false, false, true);
    expectAt(handOver + kFrame, true, true, true, true);
    expectAt(mainOff - 2 * kFrame, true, true, true, true);
    expectAt(mainOff + kFrame, true, true, true, false);
  }
}

TEST(LevelSetup, TruckChoice) {
  // 0 and 5 leave the bodies as the scene has them.
  Level authored(0, false);
  // Collects four flags for every GameplayManager in the scene. The lists for choices 1 to 4 hold
  // four values, so they also require exactly one such component.
  auto bodies = [](Level& l) {
    std::vector<bool> out;
    l.game.engine().ForEachObject([&](rh::GameObject& o) {
      if (auto* m = o.GetComponent<GameplayManager>())
        for (auto* t : {m->Truck1.get(), m->Truck2.get(), m->Truck3.get(), m->Truck4.get()})
          out.push_back(t->activeSelf());
    });
    return out;
  };
  const std::vector<bool> asAuthored = bodies(authored);
  struct Case {
    int chosen;
    std::vector<bool> want;
  };
  const Case cases[] = {{1, {true, false, false, false}},
                        {2, {false, true, false, false}},
                        {3, {false, false, true, false}},
                        {4, {false, false, false, true}},
                        {0, asAuthored},
                        {5, asAuthored}};
  for (const Case& c : cases) {
    // Has to be set before the Level is built, because the constructor already runs the scene's
    // first frame.
    GameplayManager::CurrentTruckSelected = c.chosen;
    Level l(2);
    EXPECT_EQ(bodies(l), c.want) << "truck " << c.chosen;
  }
  // The static outlives each Game, so later tests in the same process would otherwise start with
  // truck 5 chosen.
  GameplayManager::CurrentTruckSelected = 1;
}

}  // namespace
}  // namespace rockhaul
