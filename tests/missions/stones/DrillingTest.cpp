// The drill switch, cutting stones with shared progress towards three finished targets, and the
// stone and dozer zones with their timings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/MissionComponents.h"
#include "missions/decor/DrillRotate.h"
#include "missions/stones/DozerPickuptag.h"
#include "missions/stones/DrillBtnAction.h"
#include "missions/stones/EnemyHealth.h"
#include "missions/stones/Level5completed.h"
#include "missions/stones/Level6Stonepickup.h"
#include "missions/stones/PickupCue.h"
#include "missions/stones/PickupGlow.h"
#include "missions/stones/StoneCutting.h"
#include "missions/stones/StonePlacingTag.h"

namespace rockhaul {
namespace {

// Drives the stone and dozer components through an engine and checks their switches, log lines,
// counters and delays. MissionLevel captures the log, keeps a journal of objects going on and off
// and registers an empty LevelComplete scene; DrillingLevel and StoneZones add the objects their
// tests need. Most contacts are handed straight to a component's object, and the frames run
// afterwards carry out the increments and timers that follow. Cutting progress and the count of
// finished stones are static, so the drilling fixture resets them, and its tests call StartLevel
// before the first contact.
constexpr double kStep = rh::Time::kFixedDeltaTime;

// Counts the physics steps in which its object stays in a trigger.
class StayCounter : public rh::Component {
 public:
  int stays = 0;
  void OnTriggerStay(rh::GameObject&) override { ++stays; }
};

// Records, in order, every object switched on or off that carries it.
class SwitchJournal : public rh::Component {
 public:
  // One pointer for all instances, aimed at the fixture's vector during a test; while it is null,
  // nothing is recorded.
  static inline std::vector<std::string>* journal = nullptr;
  void OnEnable() override { Note(" on"); }
  void OnDisable() override { Note(" off"); }

 private:
  void Note(const char* how) {
    if (journal) journal->push_back(gameObject().name() + how);
  }
};

// The basics every test shares: an engine with the mission classes, a log and scene loads.
class MissionLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    RegisterMissionComponents();
    // The line is only a view, so it is copied into a string; LogCount later compares whole lines,
    // not parts of them.
    sink_ = rh::Log::AddSink([this](std::string_view line) { log.emplace_back(line); });
    // The loader builds nothing and reports success, so loading the scene shows only as a change
    // of active scene name, which completed() looks for.
    e.AddScene("LevelComplete", [](rh::Scene&, std::string&) { return true; });
    SwitchJournal::journal = &journal;
  }
  void TearDown() override {
    // Both hooks point into this fixture, and its vectors are destroyed before the engine because
    // they are declared after it. Unhooking here keeps anything the engine logs or switches off
    // while going down from writing to a dead vector.
    rh::Log::RemoveSink(sink_);
    SwitchJournal::journal = nullptr;
  }

  // Runs frames of `frame` seconds until the game time reaches t.
  void RunTo(double t, double frame = 0.001) {
    while (e.time().time() + 1e-9 < t) e.Frame(frame);
  }
  int LogCount(std::string_view line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  bool completed() const { return e.activeSceneName() == "LevelComplete"; }

  rh::Engine e;
  std::vector<std::string> log;
  std::vector<std::string> journal;

 private:
  int sink_ = 0;
};

// The drilling level: the drill switch with its drill, the stone bar and the target counter;
// the stones are added by each test.
class DrillingLevel : public MissionLevel {
 protected:
  void SetUp() override {
    MissionLevel::SetUp();
    // Static values outlive the engine of one test, and a leftover stone or part of a cut would
    // shift the counts of the next.
    Level5completed::TargetsFinished = 0;
    EnemyHealth::Health = 0.0f;

    drill = &e.CreateObject("Drill");
    drill->setTag("Drill");
    drill->transform().localPosition = {0.0f, 50.0f, 0.0f};  // clear of every stone
    rotor = &drill->AddComponent<DrillRotate>();
    rotor->speed = 6.0f;
    rotor->setEnabled(false);
    drill->AddComponent<rh::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
    drill->AddComponent<rh::Rigidbody>().isKinematic = true;
    stays = &drill->AddComponent<StayCounter>();

    rh::GameObject& button = e.CreateObject("DrillButton");
    sound = &button.AddComponent<rh::AudioSource>();
    sound->clip = "drill";
    sound->loop = true;
    // Off while it is being wired, so the switch comes on in StartLevel with its sound and drill
    // already set. The stone bar below is handled the same way.
    button.SetActive(false);
    switcher = &button.AddComponent<DrillBtnAction>();
    switcher->DrillSound = sound;
    switcher->Drill = drill;

    rh::GameObject& hud = e.CreateObject("StoneBar");
    bar = &hud.AddComponent<rh::Image>();
    hud.SetActive(false);
    hud.AddComponent<EnemyHealth>().HealthBar = bar;
  }

  // The level starts: the switch and the bar come on and the first frame runs their starts.
  void StartLevel() {
    switcher->gameObject().SetActive(true);
    bar->gameObject().SetActive(true);
    e.Frame(0);
  }
  rh::GameObject& Stone(const std::string& name, float x) {
    rh::GameObject& stone = e.CreateObject(name);
    stone.transform().localPosition = {x, 0.0f, 0.0f};
    rh::GameObject& particles = stone.CreateChild(name + "Particles");
    particles.SetActive(false);
    stone.AddComponent<rh::BoxCollider>().isTrigger = true;
    stone.AddComponent<StoneCutting>().Myparticles = &particles;
    return stone;
  }
  // Counts on the particles being the stone's first child, as Stone creates them.
  static rh::GameObject& Particles(rh::GameObject& stone) { return *stone.children()[0]; }
  // One physics step with the drill inside the stone, then the frame that runs its increment.
  void Touch(rh::GameObject& stone, int steps = 1) {
    // Each contact gets a frame of its own, so no increment is still waiting when Touch returns,
    // and n steps short of a finish add n times 0.01 while the drill is on.
    for (int i = 0; i < steps; ++i) {
      rh::DeliverContact(rh::ContactKind::TriggerStay, stone, *drill);
      e.Frame(kStep);
    }
  }

  rh::GameObject* drill = nullptr;
  DrillRotate* rotor = nullptr;
  StayCounter* stays = nullptr;
  rh::AudioSource* sound = nullptr;
  DrillBtnAction* switcher = nullptr;
  rh::Image* bar = nullptr;
};

TEST_F(DrillingLevel, TheSwitchSpinsTheDrillAndPlaysItsSoundOnlyWhileOn) {
  StartLevel();
  EXPECT_EQ(DrillBtnAction::Instance.get(), switcher);
  EXPECT_FALSE(switcher->Drillison);

  switcher->DrillOn();
  EXPECT_TRUE(switcher->Drillison);
  EXPECT_TRUE(rotor->enabled());
  EXPECT_TRUE(sound->isPlaying());
  const glm::quat before = drill->transform().localRotation;
  e.Frame(1.0 / 60);
  const glm::quat spun = drill->transform().localRotation;
  EXPECT_GT(glm::length(spun - before), 1e-3f) << "the drill turns while it runs";

  switcher->DrillOff();
  EXPECT_FALSE(switcher->Drillison);
  EXPECT_FALSE(rotor->enabled());
  EXPECT_FALSE(sound->isPlaying());
  e.Frame(1.0 / 60);
  EXPECT_EQ(drill->transform().localRotation, spun) << "it stops where it stood";
}

TEST_F(DrillingLevel, AHundredPhysicsStepsOfTheRunningDrillFinishAStone) {
  rh::GameObject& stone = Stone("Stone1", 0.0f);
  StartLevel();
  switcher->DrillOn();

  Touch(stone, 99);
  EXPECT_TRUE(stone.activeSelf()) << "99 steps leave it just short";
  // Ninety-nine float additions of 0.01 come out slightly under 0.99, hence the strict comparison;
  // with the lower bound it pins the count to 99 increments.
  EXPECT_LT(EnemyHealth::Health, 0.99f);
  EXPECT_GT(EnemyHealth::Health, 0.98f);
  EXPECT_TRUE(Particles(stone).activeSelf());
  EXPECT_EQ(Level5completed::TargetsFinished, 0);
  e.Frame(kStep);
  EXPECT_FLOAT_EQ(bar->fillAmount(), EnemyHealth::Health) << "the bar shows it a frame later";
  EXPECT_EQ(LogCount("Drill heare"), 99);
  EXPECT_EQ(LogCount("Drill destroy"), 0);

  Touch(stone);
  EXPECT_FALSE(stone.activeSelf());
  EXPECT_FALSE(Particles(stone).activeSelf());
  EXPECT_EQ(EnemyHealth::Health, 0.0f);
  EXPECT_EQ(Level5completed::TargetsFinished, 1);
  EXPECT_EQ(LogCount("Drill destroy"), 1);
  e.Frame(kStep);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f) << "the bar drops to empty";
}

// The same through real contacts: the drill body resting in the stone's trigger volume.
TEST_F(DrillingLevel, RealContactsCutAtOneStepPerPhysicsStep) {
  rh::GameObject& stone = Stone("Stone1", 0.0f);
  StartLevel();
  switcher->DrillOn();
  drill->transform().setPosition({0.0f, 0.0f, 0.0f});
  while (stays->stays < 100 && e.time().time() < 5.0) {
    // A frame of 1/60 s is shorter than the 0.02 s physics step, so it holds at most one step and
    // the counter cannot jump past 100. The stone is still active after the hundredth, as that
    // increment waits for the next frame.
    e.Frame(1.0 / 60);
    ASSERT_TRUE(stone.activeSelf()) << "finished after only " << stays->stays << " steps";
  }
  ASSERT_EQ(stays->stays, 100);
  EXPECT_NEAR(e.time().time(), 2.0, 0.05) << "100 steps of 0.02 s";
  // Out of the stone before the next step: the hundredth increment alone finishes it.
  drill->transform().setPosition({0.0f, 50.0f, 0.0f});
  e.Frame(1.0 / 60);
  EXPECT_FALSE(stone.activeSelf());
  EXPECT_EQ(Level5completed::TargetsFinished, 1);
  EXPECT_EQ(EnemyHealth::Health, 0.0f);
}

TEST_F(DrillingLevel, TheDrillSwitchedOffShowsNoParticlesAndAddsNothing) {
  rh::GameObject& stone = Stone("Stone1", 0.0f);
  StartLevel();
  switcher->DrillOn();
  Touch(stone, 10);
  const float cut = EnemyHealth::Health;
  switcher->DrillOff();
  Touch(stone, 50);
  EXPECT_EQ(EnemyHealth::Health, cut);
  EXPECT_FALSE(Particles(stone).activeSelf());
  // Ten contacts with the drill on and fifty with it off: the log line does not depend on the
  // switch, unlike the cutting.
  EXPECT_EQ(LogCount("Drill heare"), 60) << "every contact is logged";

  // Switched on while touching, the next step cuts again.
  switcher->DrillOn();
  Touch(stone);
  EXPECT_TRUE(Particles(stone).activeSelf());
  EXPECT_FLOAT_EQ(EnemyHealth::Health, cut + 0.01f);
}

TEST_F(DrillingLevel, OnlyTheDrillCuts) {
  rh::GameObject& stone = Stone("Stone1", 0.0f);
  rh::GameObject& truck = e.CreateObject("Truck");
  truck.setTag("Player");
  StartLevel();
  switcher->DrillOn();
  // More contacts than the hundred that would finish a stone, so even a small share counted would
  // show in the progress. The exits are included because a drill's exit writes a log line too.
  for (int i = 0; i < 120; ++i) {
    rh::DeliverContact(rh::ContactKind::TriggerStay, stone, truck);
    rh::DeliverContact(rh::ContactKind::TriggerExit, stone, truck);
    e.Frame(kStep);
  }
  EXPECT_TRUE(stone.activeSelf());
  EXPECT_EQ(EnemyHealth::Health, 0.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(DrillingLevel, ProgressIsSharedBetweenStones) {
  rh::GameObject& first = Stone("Stone1", 0.0f);
  rh::GameObject& second = Stone("Stone2", 10.0f);
  StartLevel();
  switcher->DrillOn();
  Touch(first, 40);
  rh::DeliverContact(rh::ContactKind::TriggerExit, first, *drill);
  EXPECT_EQ(LogCount("Drill Exit"), 1);
  EXPECT_FALSE(Particles(first).activeSelf());
  e.Frame(kStep);
  EXPECT_NEAR(EnemyHealth::Health, 0.40f, 1e-5f) << "leaving keeps the progress";

  // 40 + 59 = 99 increments leave the second stone just short, and one more finishes it, though it
  // was touched only 60 times itself.
  Touch(second, 59);
  EXPECT_TRUE(second.activeSelf());
  Touch(second);
  EXPECT_FALSE(second.activeSelf()) << "the other stone went on from the same value";
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(Level5completed::TargetsFinished, 1);
}

// Increments of one frame run together later; one that comes after the stone was finished
// starts the next stone.
TEST_F(DrillingLevel, AnIncrementAfterTheFinishCountsTowardsTheNextStone) {
  rh::GameObject& stone = Stone("Stone1", 0.0f);
  StartLevel();
  switcher->DrillOn();
  Touch(stone, 99);
  rh::DeliverContact(rh::ContactKind::TriggerStay, stone, *drill);
  rh::DeliverContact(rh::ContactKind::TriggerStay, stone, *drill);
  // Both increments run in this frame. The hundredth finishes the stone and sets the progress back
  // to 0; the hundred and first then adds 0.01 to that.
  e.Frame(kStep);
  EXPECT_FALSE(stone.activeSelf());
  EXPECT_EQ(Level5completed::TargetsFinished, 1);
  EXPECT_FLOAT_EQ(EnemyHealth::Health, 0.01f);
}

TEST_F(DrillingLevel, ThreeFinishedStonesCompleteTheLevel) {
  rh::GameObject& counter = e.CreateObject("Targets");
  counter.AddComponent<Level5completed>();
  std::vector<rh::GameObject*> stones = {&Stone("Stone1", 0.0f), &Stone("Stone2", 10.0f),
                                         &Stone("Stone3", 20.0f)};
  StartLevel();
  switcher->DrillOn();
  Touch(*stones[0], 100);
  Touch(*stones[1], 100);
  EXPECT_EQ(Level5completed::TargetsFinished, 2);
  // Three seconds is well beyond the one second that the third stone needs to complete the level,
  // so a delayed load would have shown by now.
  RunTo(e.time().time() + 3.0);
  EXPECT_FALSE(completed()) << "two stones are not enough";

  Touch(*stones[2], 100);
  const double finished = e.time().time();
  EXPECT_EQ(Level5completed::TargetsFinished, 3);
  // The load follows about a second after the third finish; the margin of 0.05 s on each side
  // leaves room for the length of a frame.
  RunTo(finished + 0.95);
  EXPECT_FALSE(completed());
  RunTo(finished + 1.05);
  EXPECT_TRUE(completed());
}

// Progress left over from an earlier play of the level does not carry into the next one.
TEST_F(DrillingLevel, EachLoadOfTheLevelCutsFromNothing) {
  rh::GameObject& stone = Stone("Stone1", 0.0f);
  // Set before the level starts, so the start has to clear it. If 0.7 stayed, some thirty contacts
  // would finish the stone, and the 99 below would not leave it active.
  EnemyHealth::Health = 0.7f;
  StartLevel();
  EXPECT_EQ(EnemyHealth::Health, 0.0f);
  e.Frame(kStep);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
  switcher->DrillOn();
  Touch(stone, 99);
  EXPECT_TRUE(stone.activeSelf());
}

// The drop zone and the dozer zones.
class StoneZones : public MissionLevel {
 protected:
  rh::GameObject& Marker(const std::string& name, bool active) {
    rh::GameObject& o = e.CreateObject(name);
    // Added before the object is switched, so setting up the scene may leave entries of its own;
    // tests that compare the journal clear it first.
    o.AddComponent<SwitchJournal>();
    o.SetActive(active);
    return o;
  }
  StonePlacingTag& DropZone() {
    StonePlacingTag& z = e.CreateObject("DropZone").AddComponent<StonePlacingTag>();
    z.cube1 = &Marker("cube1", true);
    z.cube2 = &Marker("cube2", true);
    z.help = &Marker("help", false);
    z.dozarcontrols = &Marker("dozarcontrols", true);
    z.arrow = &Marker("arrow", true);
    z.round1 = &Marker("round1", true);
    z.round2 = &Marker("round2", true);
    return z;
  }
  rh::GameObject& Tagged(const std::string& tag) {
    rh::GameObject& o = e.CreateObject("Visitor");
    o.setTag(tag);
    return o;
  }
  void Enter(rh::Component& zone, rh::GameObject& other) {
    rh::DeliverContact(rh::ContactKind::TriggerEnter, zone.gameObject(), other);
  }
};

TEST_F(StoneZones, AStoneInTheDropZonePutsTheDozerAwayAndShowsHelp) {
  StonePlacingTag& zone = DropZone();
  e.Frame(0);
  journal.clear();
  Enter(zone, Tagged("Stone"));
  // cube1 is absent because it does not go off with the rest: it follows 15 s after the entry.
  const std::vector<std::string> order = {"cube2 off", "dozarcontrols off", "help on",
                                          "arrow off", "round1 off",        "round2 off"};
  EXPECT_EQ(journal, order);
  EXPECT_TRUE(zone.cube1->activeSelf());

  const double entered = e.time().time();
  RunTo(entered + 14.95, 0.01);
  EXPECT_TRUE(zone.cube1->activeSelf());
  RunTo(entered + 15.02, 0.01);
  EXPECT_FALSE(zone.cube1->activeSelf());
}

// Markers collected with a pile before the stone arrives are skipped; the others still switch.
TEST_F(StoneZones, MarkersThatWentWithAPileAreSkipped) {
  StonePlacingTag& zone = DropZone();
  e.Frame(0);
  e.Destroy(*zone.arrow);
  e.Destroy(*zone.cube1);
  // The frame lets both removals take effect, so the zone's references read as null. The journal
  // is cleared after that and holds only what the stone causes.
  e.Frame(0.01);
  ASSERT_FALSE(zone.arrow);
  journal.clear();
  Enter(zone, Tagged("Stone"));
  EXPECT_EQ(journal, (std::vector<std::string>{"cube2 off", "dozarcontrols off", "help on",
                                               "round1 off", "round2 off"}));
  RunTo(e.time().time() + 15.1, 0.05);  // the marker timer finds its cube gone too
}

TEST_F(StoneZones, ASecondStoneRepeatsTheSwitchesAndTheMarkerTimer) {
  StonePlacingTag& zone = DropZone();
  e.Frame(0);
  const double start = e.time().time();
  Enter(zone, Tagged("Stone"));
  RunTo(start + 5.0, 0.01);
  zone.dozarcontrols->SetActive(true);
  Enter(zone, Tagged("Stone"));
  EXPECT_FALSE(zone.dozarcontrols->activeSelf());

  // The entries at 0 s and 5 s each run a timer of 15 s. A timer restarted by the second entry
  // would leave cube1 on until 20 s, and a single one would never touch it again after 15 s.
  RunTo(start + 15.02, 0.01);
  EXPECT_FALSE(zone.cube1->activeSelf());
  zone.cube1->SetActive(true);
  RunTo(start + 19.95, 0.01);
  EXPECT_TRUE(zone.cube1->activeSelf());
  RunTo(start + 20.02, 0.01);
  EXPECT_FALSE(zone.cube1->activeSelf()) << "the second entry's own timer";
}

TEST_F(StoneZones, TheDozerInItsFinishZoneShowsTheStoneAndCompletesHalfASecondLater) {
  Level6Stonepickup& zone = e.CreateObject("FinishZone").AddComponent<Level6Stonepickup>();
  zone.Stone = &Marker("Stone", false);
  e.Frame(0);
  Enter(zone, Tagged("Doser"));
  EXPECT_TRUE(zone.Stone->activeSelf());
  const double entered = e.time().time();
  RunTo(entered + 0.49);
  EXPECT_FALSE(completed());
  RunTo(entered + 0.51);
  EXPECT_TRUE(completed());
}

TEST_F(StoneZones, TheDozerPicksUpItsStoneAndTheZoneRemovesItself) {
  rh::GameObject& dozer = e.CreateObject("Dozer");
  rh::BoxCollider& blade = dozer.AddComponent<rh::BoxCollider>();
  rh::GameObject& zoneObject = e.CreateObject("PickupZone");
  zoneObject.SetActive(false);
  DozerPickuptag& zone = zoneObject.AddComponent<DozerPickuptag>();
  zone.dozer = &dozer;
  zone.dozerinsidestone = &Marker("StoneInBlade", false);
  zoneObject.SetActive(true);
  // Coming on is not enough: the collider changes only with the first frame, when the zone starts.
  EXPECT_FALSE(blade.isTrigger);
  e.Frame(0);
  EXPECT_TRUE(blade.isTrigger) << "set when the zone starts";

  // The zone object removes itself, so its end is watched through a Ref, and the stone gets a
  // reference of its own that does not go through the zone.
  rh::Ref<rh::GameObject> zoneRef = &zoneObject;
  rh::GameObject& inBlade = *zone.dozerinsidestone;
  Enter(zone, Tagged("Doser"));
  const double entered = e.time().time();
  RunTo(entered + 2.49);
  EXPECT_FALSE(inBlade.activeSelf());
  RunTo(entered + 2.51);
  EXPECT_TRUE(inBlade.activeSelf());
  // 2.5 s until the stone shows plus 0.5 s until the zone goes makes 3 s from the entry.
  RunTo(entered + 2.99);
  EXPECT_TRUE(zoneRef) << "the zone stays half a second more";
  RunTo(entered + 3.01);
  EXPECT_FALSE(zoneRef);
}

// While the arm is in a pick-up zone its marking pulses brighter, and gets its own colour back
// when the arm leaves or the load is taken; the load taken, the HUD shows the zone's line over
// a flashing banner for a moment, with a sound.
TEST_F(StoneZones, APickupZoneLightsWhileTheArmIsInReachAndTheHudCuesThePickup) {
  rh::GameObject& hud = e.CreateObject("PickupCue");
  hud.AddComponent<rh::AudioSource>();
  PickupCue& cue = hud.AddComponent<PickupCue>();
  rh::GameObject& banner = hud.CreateChild("Banner");
  cue.banner = &banner.AddComponent<rh::Image>();
  cue.banner->colour = {0.1f, 0.1f, 0.1f, 0.75f};
  cue.message = &banner.CreateChild("Message").AddComponent<rh::Text>();
  banner.SetActive(false);
  std::vector<std::string> sounds;
  e.SetTraceSink([&](std::string_view event) {
    // Keeps only the events that begin with the word sound; searching back from position 0 can
    // match nowhere else.
    if (event.rfind("sound ", 0) == 0) sounds.emplace_back(event);
  });

  rh::GameObject& dozer = e.CreateObject("Dozer");
  dozer.AddComponent<rh::BoxCollider>();
  rh::GameObject& zoneObject = e.CreateObject("PickupZone");
  DozerPickuptag& zone = zoneObject.AddComponent<DozerPickuptag>();
  zone.dozer = &dozer;
  zone.dozerinsidestone = &Marker("StoneInBlade", false);
  zone.cueText = "LADLE FULL!";
  rh::MeshRenderer& ring = e.CreateObject("Ring").AddComponent<rh::MeshRenderer>();
  const glm::vec4 own{0.2f, 0.5f, 0.2f, 0.9f};
  ring.colour = own;
  zoneObject.AddComponent<PickupGlow>().lit = &ring;
  e.Frame(0);

  rh::GameObject& arm = Tagged("Doser");
  auto brighter = [&] {
    // Each colour channel must clear the ring's own by more than 0.05 while the alpha stays
    // exactly equal, so fading it in would not count as brighter.
    return ring.colour.r > own.r + 0.05f && ring.colour.g > own.g + 0.05f &&
           ring.colour.b > own.b + 0.05f && ring.colour.a == own.a;
  };
  Enter(zone, arm);
  const double entered = e.time().time();
  RunTo(entered + 0.5);
  EXPECT_TRUE(brighter()) << "lit while in reach";
  rh::DeliverContact(rh::ContactKind::TriggerExit, zoneObject, arm);
  e.Frame(0.01);
  EXPECT_EQ(ring.colour, own) << "the arm left";
  EXPECT_FALSE(banner.activeSelf());

  Enter(zone, arm);  // back in reach; the load still comes with the first entry's timer
  RunTo(entered + 2.49);
  EXPECT_TRUE(brighter());
  EXPECT_FALSE(banner.activeSelf());
  EXPECT_TRUE(sounds.empty());
  RunTo(entered + 2.52);
  EXPECT_TRUE(banner.activeSelf());
  EXPECT_EQ(cue.message->text, "LADLE FULL!");
  EXPECT_EQ(sounds, (std::vector<std::string>{"sound PickupCue coin"}));
  // The banner's own red is 0.1, so anything above 0.5 can only come from the flash.
  EXPECT_GT(cue.banner->colour.r, 0.5f) << "the banner comes up flashing";
  RunTo(entered + 3.1);
  EXPECT_FALSE(e.Find("PickupZone"));
  EXPECT_EQ(ring.colour, own) << "the zone went with its load";
  EXPECT_EQ(cue.banner->colour, (glm::vec4{0.1f, 0.1f, 0.1f, 0.75f})) << "and settles";
  // The cue started with the load at 2.5 s, so its time on screen is counted from there and not
  // from the removal of the zone at 3 s.
  RunTo(entered + 2.5 + cue.seconds + 0.05);
  EXPECT_FALSE(banner.activeSelf()) << "a moment, then gone";
  // The sink refers to the local vector sounds, while the engine outlives this function, so it has
  // to go before the vector does.
  e.SetTraceSink(nullptr);
}

// Entries by anything else, including tags that differ only in case, change nothing.
TEST_F(StoneZones, OtherTagsChangeNothingInAnyZone) {
  StonePlacingTag& drop = DropZone();
  Level6Stonepickup& finish = e.CreateObject("FinishZone").AddComponent<Level6Stonepickup>();
  finish.Stone = &Marker("Stone", false);
  rh::GameObject& dozer = e.CreateObject("Dozer");
  dozer.AddComponent<rh::BoxCollider>();
  DozerPickuptag& pickup = e.CreateObject("PickupZone").AddComponent<DozerPickuptag>();
  pickup.dozer = &dozer;
  pickup.dozerinsidestone = &Marker("StoneInBlade", false);
  e.Frame(0);
  journal.clear();

  // Each zone is given the other's proper tag as well: Doser means nothing to the drop zone, nor
  // Stone to the two dozer zones.
  for (const char* tag : {"Untagged", "Player", "stone", "Doser"}) Enter(drop, Tagged(tag));
  for (const char* tag : {"Untagged", "Player", "Stone", "doser"}) {
    Enter(finish, Tagged(tag));
    Enter(pickup, Tagged(tag));
  }
  // Sixteen seconds outlast the longest delay, the 15 s of cube1, so a timer started by mistake
  // would have fired.
  RunTo(e.time().time() + 16.0, 0.01);
  // front() would be invalid on an empty vector, but GoogleTest evaluates the message only when
  // the check fails, and then there is an entry.
  EXPECT_TRUE(journal.empty()) << journal.front();
  EXPECT_FALSE(completed());
  EXPECT_TRUE(e.Find("PickupZone"));
}

}  // namespace
}  // namespace rockhaul
