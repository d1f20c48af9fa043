// Checkpoints, finish zones, the finished-target count, falling obstacles and the help bump,
// with the contacts coming from physics where the timing of a move matters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "missions/MissionComponents.h"
#include "missions/checkpoints/LevelFinishTag.h"
#include "missions/checkpoints/NextTargetActivate.h"
#include "missions/checkpoints/ObstacleTrigger.h"
#include "missions/checkpoints/level2Help.h"
#include "missions/stones/Level5completed.h"

namespace rockhaul {
namespace {

// Builds small scenes around one trigger component at a time and checks what a contact switches at
// once and what follows after a delay. Contacts come either from a truck that physics drives into
// a zone or from DeliverContact, which hands one straight to the component. Time moves in frames
// of a sixtieth of a second, so a delayed effect is checked one frame before it is due and one and
// a half frames after. Level completion shows as the active scene changing to "LevelComplete".
constexpr double kFrame = 1.0 / 60;

// Holds the engine, the captured log and the scene builders. The objects belong to the engine, and
// the helpers hand out plain references that hold only while the object lives.
class CheckpointLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    RegisterCheckpointComponents();
    RegisterStoneComponents();  // Level5completed
    logSink = rh::Log::AddSink([this](std::string_view line) { log.emplace_back(line); });
    e.AddScene("LevelComplete", [](rh::Scene&, std::string&) { return true; });
    // The count is static and outlives each test's engine, so it would otherwise carry over from
    // one test to the next.
    Level5completed::TargetsFinished = 0;
  }
  // The sink captures this fixture and must be gone before the fixture is.
  void TearDown() override { rh::Log::RemoveSink(logSink); }

  // The player's truck, driven by physics alone (no gravity, nothing under it).
  rh::GameObject& Truck(glm::vec3 at, glm::vec3 velocity = {}) {
    rh::GameObject& t = e.CreateObject("Truck");
    t.setTag("Player");
    t.transform().localPosition = at;
    auto& rb = t.AddComponent<rh::Rigidbody>();
    rb.useGravity = false;
    t.AddComponent<rh::BoxCollider>().size = {2.0f, 1.5f, 4.0f};
    // A frame of zero length comes between building the body and giving it its velocity. It uses
    // no game time, so the start position stays exact.
    e.Frame(0);
    rb.setVelocity(velocity);
    return t;
  }
  // The size is the full extent around the centre: depth 2 at z = 12 covers 11 to 13. As a trigger
  // the box reports the truck without stopping it.
  rh::GameObject& Zone(const std::string& name, glm::vec3 at, glm::vec3 size) {
    rh::GameObject& z = e.CreateObject(name);
    z.transform().localPosition = at;
    auto& box = z.AddComponent<rh::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return z;
  }
  rh::GameObject& Off(const std::string& name) {
    rh::GameObject& o = e.CreateObject(name);
    o.SetActive(false);
    return o;
  }
  // Carries a tag but no body or collider, so it takes part only in contacts that a test delivers
  // by hand.
  rh::GameObject& Tagged(const std::string& tag) {
    rh::GameObject& o = e.CreateObject("Other-" + tag);
    o.setTag(tag);
    return o;
  }
  // Takes an absolute game time and also stops as soon as the level completes. Where a test
  // expects no completion, it has to check completed() afterwards, since an early stop looks the
  // same as time running out.
  void RunUntil(double t) {
    while (!completed() && now() + 1e-9 < t) e.Frame(kFrame);
  }
  double now() { return e.time().time(); }
  bool completed() const { return e.activeSceneName() == "LevelComplete"; }
  bool Logged(const std::string& line) const {
    for (const auto& l : log)
      if (l == line) return true;
    return false;
  }

  rh::Engine e;
  std::vector<std::string> log;
  int logSink = 0;
};

struct Checkpoint {
  rh::GameObject *controls, *next, *first, *help, *goods;
  NextTargetActivate* check;
};

class CheckpointStage : public CheckpointLevel {
 protected:
  // The truck must already have its Rigidbody, which the tests read back to see the hold. The zone
  // stays inactive until every field is set, so the component never runs half wired. Only
  // FirstParking begins switched on, as it is the one object the stage is expected to switch off.
  Checkpoint Build(rh::GameObject& truck) {
    Checkpoint c{&Off("Controls"), &Off("Next"),  &e.CreateObject("FirstParking"),
                 &Off("Help"),     &Off("Goods"), nullptr};
    rh::GameObject& zone = Zone("Checkpoint", {0, 0, 12}, {4, 4, 2});
    zone.SetActive(false);
    c.check = &zone.AddComponent<NextTargetActivate>();
    c.check->playertruck = &truck;
    c.check->truckcontrols = c.controls;
    c.check->nextdestination = c.next;
    c.check->firstparking = c.first;
    c.check->help2 = c.help;
    c.check->goods = c.goods;
    zone.SetActive(true);
    return c;
  }
};

TEST_F(CheckpointStage, TruckArrivingAtSpeedIsHeldThreeAndAHalfSecondsThenReleased) {
  e.prefs().SetInt("CurrentLevel", 7);
  // The truck is 4 long, so its front starts at z = 2 and meets the zone at 11 after 9 units,
  // about 0.75 s at this speed. The limit of 3 s below only keeps a miss from looping for ever.
  rh::GameObject& truck = Truck({0, 0, 0}, {0, 0, 12});
  auto* body = truck.GetComponent<rh::Rigidbody>();
  Checkpoint c = Build(truck);
  e.Frame(kFrame);
  EXPECT_TRUE(Logged("7")) << "the level number is logged at start";

  while (!c.help->activeSelf() && now() < 3.0) e.Frame(kFrame);
  ASSERT_TRUE(c.help->activeSelf()) << "the truck never reached the checkpoint";
  // This is the end of the frame in which the entry was seen, and the delays are measured from
  // here.
  const double reached = now();
  EXPECT_TRUE(body->isKinematic);
  EXPECT_TRUE(c.goods->activeSelf());
  EXPECT_TRUE(c.next->activeSelf());
  EXPECT_TRUE(c.first->activeSelf());
  EXPECT_FALSE(c.controls->activeSelf());

  // The resting place is read one frame later, so that movement in the frame of the contact itself
  // does not count against the hold.
  e.Frame(kFrame);
  const float heldZ = truck.transform().position().z;
  RunUntil(reached + 0.5 - kFrame);
  EXPECT_TRUE(c.first->activeSelf());
  RunUntil(reached + 0.5 + 1.5 * kFrame);
  EXPECT_FALSE(c.first->activeSelf());

  RunUntil(reached + 3.5 - kFrame);
  EXPECT_NEAR(truck.transform().position().z, heldZ, 1e-4) << "held where it stopped";
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(c.controls->activeSelf());
  RunUntil(reached + 3.5 + 1.5 * kFrame);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(c.controls->activeSelf());
  // At its old speed of 12 the truck would cover 6 units in this half second, so staying within
  // 0.001 shows that the speed was not given back.
  RunUntil(now() + 0.5);
  EXPECT_NEAR(truck.transform().position().z, heldZ, 1e-3) << "released at rest";
}

TEST_F(CheckpointStage, ASecondEntryRunsTheStageAgain) {
  // Parked well clear of the zone, so the only entries are the two delivered by hand.
  rh::GameObject& truck = Truck({0, 0, -20});
  auto* body = truck.GetComponent<rh::Rigidbody>();
  Checkpoint c = Build(truck);
  e.Frame(kFrame);
  rh::DeliverContact(rh::ContactKind::TriggerEnter, c.check->gameObject(), truck);
  // Four seconds outlast the 3.5 s hold, so the first stage is over before the second entry.
  RunUntil(now() + 4.0);
  ASSERT_FALSE(body->isKinematic);
  // Switched off by hand, so that finding it on again can only be the work of the second entry.
  c.help->SetActive(false);
  const double again = now();
  rh::DeliverContact(rh::ContactKind::TriggerEnter, c.check->gameObject(), truck);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_TRUE(c.help->activeSelf());
  EXPECT_FALSE(c.first->activeSelf());
  RunUntil(again + 3.5 - kFrame);
  EXPECT_TRUE(body->isKinematic);
  RunUntil(again + 3.5 + 1.5 * kFrame);
  EXPECT_FALSE(body->isKinematic);
}

// Every trigger of this group ignores what is not the player (the finish: what is not a
// finish zone).
TEST_F(CheckpointStage, OtherTagsChangeNothing) {
  rh::GameObject& truck = Truck({0, 0, -20});
  Checkpoint c = Build(truck);
  rh::GameObject& obstacle = Off("Rock");
  obstacle.AddComponent<rh::Rigidbody>().isKinematic = true;
  rh::GameObject& dropper = e.CreateObject("Dropper");
  dropper.AddComponent<ObstacleTrigger>().ObstacleObj = &obstacle;
  rh::GameObject& help = Off("DozerHelp");
  rh::GameObject& dozer = Off("DozerControls");
  rh::GameObject& bump = e.CreateObject("HelpBump");
  auto& bumpHelp = bump.AddComponent<level2Help>();
  bumpHelp.help2 = &help;
  bumpHelp.dozercontrols = &dozer;
  rh::GameObject& runner = e.CreateObject("Runner");
  runner.setTag("Finish");  // its own tag does not count
  runner.AddComponent<LevelFinishTag>();
  e.Frame(kFrame);

  // Tags must match exactly: "player" differs from "Player" only in case and still has to be
  // ignored.
  for (const char* tag : {"Untagged", "player", "obstacle", "Finish"}) {
    rh::GameObject& other = Tagged(tag);
    rh::DeliverContact(rh::ContactKind::TriggerEnter, c.check->gameObject(), other);
    rh::DeliverContact(rh::ContactKind::TriggerEnter, dropper, other);
    rh::DeliverContact(rh::ContactKind::CollisionEnter, bump, other);
  }
  for (const char* tag : {"Untagged", "Player", "finish"})
    rh::DeliverContact(rh::ContactKind::TriggerEnter, runner, Tagged(tag));
  // Longer than the two seconds and the half second after which the dropper and the bump would go,
  // so a wrongly accepted contact would show by now.
  RunUntil(now() + 3.0);
  EXPECT_FALSE(truck.GetComponent<rh::Rigidbody>()->isKinematic);
  for (rh::GameObject* o : {c.help, c.goods, c.next, c.controls, &obstacle, &help, &dozer})
    EXPECT_FALSE(o->activeSelf()) << o->name();
  EXPECT_TRUE(c.first->activeSelf());
  EXPECT_NE(e.Find("Dropper"), nullptr);
  EXPECT_NE(e.Find("HelpBump"), nullptr);
  EXPECT_FALSE(completed());
}

TEST_F(CheckpointLevel, FinishZoneCompletesTheLevelAtOnce) {
  // The front starts at z = 2 and reaches the finish zone at 9 after 0.7 s. On the way it crosses
  // the untagged zone, which begins at 3 and must not complete the level.
  rh::GameObject& truck = Truck({0, 0, 0}, {0, 0, 10});
  truck.AddComponent<LevelFinishTag>();
  Zone("Finish", {0, 0, 10}, {4, 4, 2}).setTag("Finish");
  Zone("Untagged zone", {0, 0, 4}, {4, 4, 2});
  // The truck goes with its scene at the end of the completing frame: look at it as it is drawn.
  bool inZone = false;
  float lastFront = 0.0f;
  e.SetRenderHook([&] {
    // Adding 2, half the truck's length, turns its centre into its front.
    lastFront = truck.transform().position().z + 2.0f;
    if (!inZone && lastFront >= 9.0f) {
      inZone = true;
      EXPECT_FALSE(completed()) << "not before the finish zone";
    }
  });
  while (!completed() && now() < 3.0) e.Frame(kFrame);
  // The hook refers to locals of this test, so it is taken off before they go.
  e.SetRenderHook(nullptr);
  ASSERT_TRUE(completed());
  EXPECT_GE(lastFront, 9.0f);
}

TEST_F(CheckpointLevel, ThreeFinishedTargetsCompleteTheLevelOneSecondLater) {
  rh::GameObject& counter = e.CreateObject("Level5");
  counter.AddComponent<Level5completed>();
  e.Frame(kFrame);
  Level5completed::TargetsFinished = 2;
  // Two targets are left standing for three seconds, well past the one-second delay, to show that
  // two are not enough.
  RunUntil(now() + 3.0);
  EXPECT_FALSE(completed());
  const double third = now();
  Level5completed::TargetsFinished = 3;
  RunUntil(third + 1.0 - kFrame);
  EXPECT_FALSE(completed());
  RunUntil(third + 1.0 + 1.5 * kFrame);
  EXPECT_TRUE(completed());
}

TEST_F(CheckpointLevel, TargetCountIsThreeWhateverTheSceneSets) {
  rh::GameObject& counter = e.CreateObject("Level5");
  counter.SetActive(false);
  // Set while the object is inactive, as a scene would. Were the 1 kept, two finished targets
  // would be enough to complete the level further down.
  counter.AddComponent<Level5completed>().LevelTarget = 1;
  counter.SetActive(true);
  e.Frame(kFrame);
  EXPECT_EQ(counter.GetComponent<Level5completed>()->LevelTarget, 3);
  Level5completed::TargetsFinished = 2;
  RunUntil(now() + 2.0);
  EXPECT_FALSE(completed());
}

TEST_F(CheckpointLevel, EveryLoadOfTheLevelCountsFromZero) {
  Level5completed::TargetsFinished = 3;  // left behind by an earlier completion
  rh::GameObject& counter = e.CreateObject("Level5");
  counter.SetActive(false);
  counter.AddComponent<Level5completed>();
  counter.SetActive(true);
  // Read before any frame has run, so the reset must happen when the object is switched on and not
  // at a later update.
  EXPECT_EQ(Level5completed::TargetsFinished, 0);
  RunUntil(now() + 2.0);
  EXPECT_FALSE(completed());
}

TEST_F(CheckpointLevel, ObstacleFallsUnderPhysicsAndTheTriggerGoesTwoSecondsAfterTheEntry) {
  rh::GameObject& ground = e.CreateObject("Ground");
  // Half a unit down with a height of 1, the ground has its top at y = 0. The rock is 2 high and
  // so comes to rest with its centre at y = 1.
  ground.transform().localPosition = {0, -0.5f, 0};
  ground.AddComponent<rh::BoxCollider>().size = {40, 1, 40};
  rh::GameObject& rock = e.CreateObject("Rock");
  // At x = 6 the rock is clear of the truck, which drives along x = 0 and is 2 wide.
  rock.transform().localPosition = {6, 8, 10};
  auto& rockBody = rock.AddComponent<rh::Rigidbody>();
  rockBody.isKinematic = true;
  rock.AddComponent<rh::BoxCollider>().size = {2, 2, 2};
  rh::GameObject& zone = Zone("Dropper", {0, 1, 10}, {4, 4, 2});
  zone.AddComponent<ObstacleTrigger>().ObstacleObj = &rock;
  e.Frame(kFrame);
  EXPECT_FALSE(rock.activeSelf()) << "hidden from the start";

  rh::GameObject& truck = Truck({0, 1, 0}, {0, 0, 10});
  while (!rock.activeSelf() && now() < 3.0) e.Frame(kFrame);
  ASSERT_TRUE(rock.activeSelf()) << "the truck never entered the trigger";
  const double entry = now();
  EXPECT_FALSE(rockBody.isKinematic);
  // The rock is seen in the frame that released it and must still be at its authored height, not
  // already falling.
  EXPECT_NEAR(rock.transform().position().y, 8.0f, 1e-4);

  // The limit of 5 asks for a drop of more than 3 units within the first second.
  RunUntil(entry + 1.0);
  EXPECT_LT(rock.transform().position().y, 5.0f) << "gravity has it";
  RunUntil(entry + 2.0 - kFrame);
  EXPECT_NE(e.Find("Dropper"), nullptr);
  RunUntil(entry + 2.0 + 1.5 * kFrame);
  EXPECT_EQ(e.Find("Dropper"), nullptr);
  RunUntil(entry + 4.0);
  ASSERT_NE(e.Find("Rock"), nullptr) << "the obstacle stays";
  EXPECT_NEAR(rock.transform().position().y, 1.0f, 0.05f) << "at rest on the ground";
  EXPECT_NEAR(rock.transform().position().x, 6.0f, 0.05f);
  (void)truck;
}

TEST_F(CheckpointLevel, HelpBumpShowsHelpAndControlsAndGoesHalfASecondLater) {
  rh::GameObject& help = Off("Help");
  rh::GameObject& dozer = Off("DozerControls");
  rh::GameObject& bump = e.CreateObject("HelpBump");
  bump.AddComponent<rh::BoxCollider>();
  auto& h = bump.AddComponent<level2Help>();
  h.help2 = &help;
  h.dozercontrols = &dozer;
  rh::GameObject& truck = Tagged("Player");
  e.Frame(kFrame);

  const double first = now();
  rh::DeliverContact(rh::ContactKind::CollisionEnter, bump, truck);
  EXPECT_TRUE(help.activeSelf());
  EXPECT_TRUE(dozer.activeSelf());
  RunUntil(first + 0.25);
  // A second bump before it goes repeats the switches.
  help.SetActive(false);
  dozer.SetActive(false);
  // Comes 0.25 s after the first bump. The checks below still expect the object to go 0.5 s after
  // the first one, so a repeat must not put the removal off to 0.75 s.
  rh::DeliverContact(rh::ContactKind::CollisionEnter, bump, truck);
  EXPECT_TRUE(help.activeSelf());
  EXPECT_TRUE(dozer.activeSelf());
  RunUntil(first + 0.5 - kFrame);
  EXPECT_NE(e.Find("HelpBump"), nullptr);
  RunUntil(first + 0.5 + 1.5 * kFrame);
  EXPECT_EQ(e.Find("HelpBump"), nullptr);
  RunUntil(first + 1.5);
  EXPECT_TRUE(help.activeSelf()) << "what it switched on stays on";
  EXPECT_TRUE(dozer.activeSelf());
}

}  // namespace
}  // namespace rockhaul
