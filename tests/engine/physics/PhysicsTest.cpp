#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace rh::test {
namespace {

constexpr double kStep = Time::kFixedDeltaTime;

struct Contact {
  std::string self, other;
  ContactKind kind;
  int step;        // the fixed step it came in
  glm::vec3 pose;  // the receiving object's position when it came
};

// Counts fixed steps; its FixedUpdate runs before the physics step of the same fixed step.
class StepClock : public Component {
 public:
  static inline int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// Writes the contact callbacks of its object to a shared list; `onContact` runs after.
class Probe : public Component {
 public:
  static inline std::vector<Contact>* log = nullptr;
  std::function<void(Probe&, ContactKind, GameObject&)> onContact;
  // Where the object was at the start of each fixed step, before physics moved it.
  std::vector<glm::vec3> fixedPoses;

  void FixedUpdate() override { fixedPoses.push_back(transform().position()); }
  void OnTriggerEnter(GameObject& o) override { Note(ContactKind::TriggerEnter, o); }
  void OnTriggerStay(GameObject& o) override { Note(ContactKind::TriggerStay, o); }
  void OnTriggerExit(GameObject& o) override { Note(ContactKind::TriggerExit, o); }
  void OnCollisionEnter(GameObject& o) override { Note(ContactKind::CollisionEnter, o); }

 private:
  void Note(ContactKind kind, GameObject& other) {
    if (log)
      log->push_back(
          {gameObject().name(), other.name(), kind, StepClock::steps, transform().position()});
    if (onContact) onContact(*this, kind, other);
  }
};

class Physics : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Probe::log = &contacts;
    StepClock::steps = 0;
    engine.CreateObject("Clock").AddComponent<StepClock>();
  }
  void TearDown() override { Probe::log = nullptr; }

  GameObject& Object(const std::string& name, glm::vec3 pos, GameObject* parent = nullptr) {
    GameObject& o = parent ? parent->CreateChild(name) : engine.CreateObject(name);
    o.transform().localPosition = pos;
    o.AddComponent<Probe>();
    return o;
  }
  BoxCollider& Box(GameObject& o, glm::vec3 size, bool trigger = false) {
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  // A static solid slab whose top face is at y = 0.
  GameObject& Floor() {
    GameObject& f = Object("Floor", {0, -0.5f, 0});
    Box(f, {40, 1, 40});
    return f;
  }
  // Runs `n` fixed steps, one a frame.
  void Steps(int n) {
    if (!started_) {
      engine.Frame(0);
      started_ = true;
    }
    for (int i = 0; i < n; ++i) engine.Frame(kStep);
  }
  std::vector<int> StepsOf(const std::string& self, ContactKind kind,
                           const std::string& other) const {
    std::vector<int> out;
    for (const Contact& c : contacts)
      if (c.self == self && c.kind == kind && c.other == other) out.push_back(c.step);
    return out;
  }
  int Count(const std::string& self, ContactKind kind, const std::string& other) const {
    return static_cast<int>(StepsOf(self, kind, other).size());
  }
  int CountOf(const std::string& self) const {
    return static_cast<int>(std::count_if(contacts.begin(), contacts.end(),
                                          [&](const Contact& c) { return c.self == self; }));
  }
  static Probe& ProbeOf(GameObject& o) { return *o.GetComponent<Probe>(); }

  Engine engine;
  std::vector<Contact> contacts;

 private:
  bool started_ = false;
};

std::vector<int> Range(int from, int to) {  // from..to inclusive
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

// --- Triggers --------------------------------------------------------------------------------

// Enter once, a stay on every step in between, exit once, on both objects, whichever way the
// body leaves the zone.
TEST_F(Physics, TriggerEnterStayExitReachBothObjects) {
  enum class Leave { FallsThrough, MovedByCode, ZoneMovedByCode, KinematicMovedByCode };
  for (Leave how : {Leave::FallsThrough, Leave::MovedByCode, Leave::ZoneMovedByCode,
                    Leave::KinematicMovedByCode}) {
    SCOPED_TRACE(static_cast<int>(how));
    Engine e;
    std::vector<Contact> log;
    Probe::log = &log;
    StepClock::steps = 0;
    e.CreateObject("Clock").AddComponent<StepClock>();
    GameObject& zone = e.CreateObject("Zone");
    zone.AddComponent<Probe>();
    zone.AddComponent<BoxCollider>().isTrigger = true;
    zone.GetComponent<BoxCollider>()->size = {4, 1, 4};
    GameObject& crate = e.CreateObject("Crate");
    crate.transform().localPosition = {0, 1.5f, 0};
    crate.AddComponent<Probe>();
    crate.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
    Rigidbody& rb = crate.AddComponent<Rigidbody>();
    if (how != Leave::FallsThrough) rb.useGravity = false;
    rb.isKinematic = how == Leave::KinematicMovedByCode;
    if (how != Leave::FallsThrough) crate.transform().localPosition = {0, 0, 0};

    e.Frame(0);
    for (int i = 0; i < 40; ++i) e.Frame(kStep);
    if (how == Leave::MovedByCode || how == Leave::KinematicMovedByCode)
      crate.transform().localPosition = {10, 0, 0};
    if (how == Leave::ZoneMovedByCode) zone.transform().localPosition = {0, 0, 10};
    for (int i = 0; i < 40; ++i) e.Frame(kStep);
    Probe::log = &contacts;

    for (auto [self, other] : {std::pair{"Zone", "Crate"}, std::pair{"Crate", "Zone"}}) {
      SCOPED_TRACE(self);
      auto steps = [&](ContactKind k) {
        std::vector<int> out;
        for (const Contact& c : log)
          if (c.self == self && c.other == other && c.kind == k) out.push_back(c.step);
        return out;
      };
      std::vector<int> enter = steps(ContactKind::TriggerEnter);
      std::vector<int> exit = steps(ContactKind::TriggerExit);
      ASSERT_EQ(enter.size(), 1u);
      ASSERT_EQ(exit.size(), 1u);
      EXPECT_LT(enter[0] + 3, exit[0]);
      // One stay on each step strictly between enter and exit, none outside.
      EXPECT_EQ(steps(ContactKind::TriggerStay), Range(enter[0] + 1, exit[0] - 1));
      EXPECT_TRUE(steps(ContactKind::CollisionEnter).empty());
      if (how == Leave::FallsThrough) {
        EXPECT_LT(crate.transform().position().y, -1.0f);  // the trigger never held it up
      } else {
        EXPECT_EQ(enter[0], 1);
        EXPECT_EQ(exit[0], 41);  // the step after the move
      }
    }
  }
}

// Callbacks come after the step has moved the objects: they see this step's poses, and may
// query the world.
TEST_F(Physics, ContactsAreDispatchedAfterTheStep) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  Box(zone, {4, 1, 4}, true);
  GameObject& crate = Object("Crate", {0, 2, 0});
  Box(crate, glm::vec3(0.5f));
  crate.AddComponent<Rigidbody>();
  int rays = 0;
  ProbeOf(zone).onContact = [&](Probe&, ContactKind, GameObject&) {
    RaycastHit hit;
    ASSERT_NE(engine.physics().Raycast({0, 10, 0}, {0, -10, 0}, &hit), nullptr);
    EXPECT_EQ(hit.object, &crate);
    EXPECT_NEAR(hit.point.y, crate.transform().position().y + 0.25f, 1e-4f);
    ++rays;
  };
  Steps(60);

  Probe& p = ProbeOf(crate);
  int seen = 0;
  for (const Contact& c : contacts) {
    if (c.self != "Crate") continue;
    ++seen;
    ASSERT_LT(static_cast<size_t>(c.step), p.fixedPoses.size());
    // fixedPoses[k] was taken at the start of step k + 1: the pose step k left behind.
    EXPECT_EQ(c.pose, p.fixedPoses[c.step]) << "step " << c.step;
    EXPECT_NE(c.pose, p.fixedPoses[c.step - 1]) << "step " << c.step;
  }
  EXPECT_GT(seen, 3);
  EXPECT_EQ(rays, seen);
}

// --- Solid contacts --------------------------------------------------------------------------

TEST_F(Physics, BodyLandsOnFloorOnceAndComesToRest) {
  Floor();
  GameObject& crate = Object("Crate", {0.3f, 2, -0.2f});
  Box(crate, glm::vec3(1));
  Rigidbody& rb = crate.AddComponent<Rigidbody>();
  Steps(200);

  EXPECT_EQ(Count("Crate", ContactKind::CollisionEnter, "Floor"), 1);
  EXPECT_EQ(Count("Floor", ContactKind::CollisionEnter, "Crate"), 1);
  EXPECT_EQ(CountOf("Crate"), 1);  // no trigger callbacks for solids
  // It hit at the moment a fall of 1.5 m takes: 0.55 s, about step 28.
  std::vector<int> at = StepsOf("Crate", ContactKind::CollisionEnter, "Floor");
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 28, 3);
  glm::vec3 p = crate.transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  EXPECT_NEAR(p.x, 0.3f, 1e-3f);
  EXPECT_NEAR(p.z, -0.2f, 1e-3f);
  EXPECT_LT(glm::length(rb.velocity()), 0.05f);
  // Upright still: a flat landing gives no turn.
  EXPECT_NEAR(std::abs(crate.transform().rotation().w), 1.0f, 1e-3f);
}

TEST_F(Physics, BodyAtRestFallsAsleepAndWakesWhenPushed) {
  Floor();
  GameObject& crate = Object("Crate", {0, 1, 0});
  Box(crate, glm::vec3(1));
  Rigidbody& rb = crate.AddComponent<Rigidbody>();
  Steps(250);
  EXPECT_TRUE(rb.isSleeping());
  glm::vec3 asleep = crate.transform().position();
  Steps(5);
  EXPECT_EQ(crate.transform().position(), asleep);

  rb.AddForce({3, 0, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb.isSleeping());
  Steps(5);
  EXPECT_GT(crate.transform().position().x, asleep.x + 0.05f);

  // A bad mass, once warned about, does not keep it awake.
  Engine e;
  GameObject& floor = e.CreateObject("Floor");
  floor.transform().localPosition = {0, -0.5f, 0};
  floor.AddComponent<BoxCollider>().size = {10, 1, 10};
  GameObject& odd = e.CreateObject("Odd");
  odd.transform().localPosition = {0, 0.5f, 0};
  odd.AddComponent<BoxCollider>();
  Rigidbody& oddRb = odd.AddComponent<Rigidbody>();
  oddRb.mass = std::nanf("");
  e.Frame(0);
  for (int i = 0; i < 250; ++i) e.Frame(kStep);
  EXPECT_TRUE(oddRb.isSleeping());
}

// --- Body settings ---------------------------------------------------------------------------

// Static colliders that keep still go to sleep, as resting bodies do; they must still meet
// whatever comes their way: a zone moved onto a sleeping crate, a zone switched on around it, a
// crate pushed into a zone that has slept for a long time, the floor under a crate woken later.
TEST_F(Physics, StillStaticCollidersStillMeetSleepingAndMovingBodies) {
  Floor();
  GameObject& crate = Object("Crate", {0, 1, 0});
  Box(crate, glm::vec3(1));
  Rigidbody& rb = crate.AddComponent<Rigidbody>();
  GameObject& moved = Object("Moved", {20, 0.5f, 0});
  Box(moved, glm::vec3(2), true);
  GameObject& later = Object("Later", {0, 0.5f, 0});
  Box(later, glm::vec3(3), true);
  later.SetActive(false);
  GameObject& waiting = Object("Waiting", {-5, 0.5f, 0});
  Box(waiting, glm::vec3(2), true);
  Steps(250);
  ASSERT_TRUE(rb.isSleeping());
  const glm::vec3 rest = crate.transform().position();

  moved.transform().localPosition = {0, 0.5f, 0};
  Steps(2);
  EXPECT_EQ(Count("Crate", ContactKind::TriggerEnter, "Moved"), 1);
  EXPECT_EQ(Count("Moved", ContactKind::TriggerEnter, "Crate"), 1);
  later.SetActive(true);
  Steps(2);
  EXPECT_EQ(Count("Later", ContactKind::TriggerEnter, "Crate"), 1);
  // Both keep staying while the crate sleeps and the zones keep still.
  int stays = Count("Later", ContactKind::TriggerStay, "Crate");
  Steps(10);
  EXPECT_EQ(Count("Later", ContactKind::TriggerStay, "Crate"), stays + 10);
  EXPECT_TRUE(rb.isSleeping());
  EXPECT_EQ(crate.transform().position(), rest);

  // Pushed along the floor into the zone that has been still all along, then out of the others.
  rb.AddForce({-6, 0, 0}, ForceMode::VelocityChange);
  Steps(150);
  EXPECT_EQ(Count("Waiting", ContactKind::TriggerEnter, "Crate"), 1);
  EXPECT_EQ(Count("Moved", ContactKind::TriggerExit, "Crate"), 1);
  EXPECT_EQ(Count("Later", ContactKind::TriggerExit, "Crate"), 1);
  // It slid on the floor all the way: never fell through it.
  EXPECT_NEAR(crate.transform().position().y, rest.y, 0.02f);
  EXPECT_LT(crate.transform().position().x, -3.0f);
  EXPECT_GT(crate.transform().position().x, -19.0f);
}

TEST_F(Physics, KinematicBodyStaysWhereItsTransformPutsIt) {
  GameObject& lift = Object("Lift", {0, 0, 0});
  Box(lift, {2, 0.2f, 2});
  Rigidbody& rb = lift.AddComponent<Rigidbody>();
  rb.isKinematic = true;
  GameObject& crate = Object("Crate", {0, 0.6f, 0});
  Box(crate, glm::vec3(1));
  crate.AddComponent<Rigidbody>();
  Steps(50);
  // No gravity on the lift; the crate rests on it.
  EXPECT_EQ(lift.transform().position(), glm::vec3(0, 0, 0));
  EXPECT_NEAR(crate.transform().position().y, 0.6f, 0.02f);
  EXPECT_EQ(Count("Crate", ContactKind::CollisionEnter, "Lift"), 1);
  EXPECT_EQ(Count("Lift", ContactKind::CollisionEnter, "Crate"), 1);

  // Raised by code a little each step, the lift carries the crate up with it.
  for (int i = 0; i < 50; ++i) {
    lift.transform().localPosition.y += 0.02f;
    Steps(1);
  }
  EXPECT_NEAR(lift.transform().position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(crate.transform().position().y, 1.6f, 0.03f);
  EXPECT_EQ(Count("Crate", ContactKind::CollisionEnter, "Lift"), 1);  // carried, never parted
  EXPECT_NEAR(rb.velocity().y, 1.0f, 0.01f);                          // as Bullet reads the move

  // Moved far by code: the body is there for rays at once, and gone from where it was.
  lift.transform().localPosition = {10, 0, 0};
  Steps(1);
  RaycastHit hit;
  ASSERT_NE(engine.physics().Raycast({10, 5, 0}, {10, -5, 0}, &hit), nullptr);
  EXPECT_EQ(hit.object, &lift);
  EXPECT_EQ(hit.rigidbody, &rb);
  EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
  EXPECT_EQ(engine.physics().Raycast({0, 0.5f, 0}, {0, -5, 0}), nullptr);
  EXPECT_EQ(lift.transform().position(), glm::vec3(10, 0, 0));
}

TEST_F(Physics, GravityCanBeSwitchedOffPerBody) {
  GameObject& drifter = Object("Drifter", {0, 5, 0});
  Box(drifter, glm::vec3(1));
  Rigidbody& rb = drifter.AddComponent<Rigidbody>();
  rb.useGravity = false;
  GameObject& faller = Object("Faller", {3, 5, 0});
  Box(faller, glm::vec3(1));
  faller.AddComponent<Rigidbody>();
  Steps(50);
  EXPECT_EQ(drifter.transform().position(), glm::vec3(0, 5, 0));
  // Free fall over one second: 4.9 m, give or take Bullet's integration of the first step.
  EXPECT_NEAR(faller.transform().position().y, 5 - 0.5f * 9.81f, 0.15f);

  rb.setVelocity({1, 0, 0});
  Steps(50);
  EXPECT_NEAR(drifter.transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(drifter.transform().position().y, 5.0f, 1e-4f);

  // Back on: it starts to fall on the next step.
  rb.useGravity = true;
  Steps(10);
  EXPECT_LT(rb.velocity().y, -1.5f);
}

TEST_F(Physics, DragTakesItsShareOfTheSpeedEachStep) {
  for (float drag : {0.0f, 5.0f, 25.0f, 50.0f}) {
    SCOPED_TRACE(drag);
    Engine e;
    GameObject& o = e.CreateObject("Body");
    o.AddComponent<SphereCollider>();
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.drag = drag;
    e.Frame(0);
    rb.setVelocity({0, 0, 10});
    for (int i = 0; i < 10; ++i) e.Frame(kStep);
    float keep = std::max(0.0f, 1.0f - drag * static_cast<float>(kStep));
    EXPECT_NEAR(rb.velocity().z, 10.0f * std::pow(keep, 10.0f), 1e-3f);
  }
}

// Locked axes neither move nor turn, whatever pushes them.
TEST_F(Physics, LockedAxesStayPut) {
  Floor();
  GameObject& ramp = Object("Ramp", {0, 0, 0});
  ramp.transform().localRotation = Transform::FromEuler({0, 0, 30});
  Box(ramp, {10, 1, 4});
  GameObject& crate = Object("Crate", {0, 3, 0});
  Box(crate, glm::vec3(1));
  Rigidbody& rb = crate.AddComponent<Rigidbody>();
  rb.linearFactor = {0, 1, 1};   // drops, but cannot slide along x
  rb.angularFactor = {0, 1, 0};  // turns only about y
  Steps(100);
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-5f);
  EXPECT_LT(crate.transform().position().y, 2.0f);  // it did come down onto the slope
  glm::vec3 up = crate.transform().up();
  EXPECT_NEAR(up.y, 1.0f, 1e-4f);
}

TEST_F(Physics, ForcesScaleWithMassAsTheirModeSays) {
  struct Case {
    ForceMode mode;
    float mass;
    float speed;  // after one step of a push of 4 along x
  };
  const float step = static_cast<float>(kStep);
  for (Case c : {Case{ForceMode::Impulse, 0.5f, 8.0f}, Case{ForceMode::Impulse, 2.0f, 2.0f},
                 Case{ForceMode::Impulse, 8.0f, 0.5f}, Case{ForceMode::VelocityChange, 8.0f, 4.0f},
                 // A mass that is no mass counts as 1.
                 Case{ForceMode::Impulse, 0.0f, 4.0f}, Case{ForceMode::Impulse, -3.0f, 4.0f},
                 Case{ForceMode::Impulse, std::nanf(""), 4.0f},
                 Case{ForceMode::Force, 2.0f, 4.0f / 2.0f * step},
                 Case{ForceMode::Acceleration, 8.0f, 4.0f * step}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " mass " << c.mass);
    Engine e;
    GameObject& o = e.CreateObject("Body");
    o.AddComponent<SphereCollider>();
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    rb.useGravity = false;
    e.Frame(0);
    e.Frame(kStep);
    rb.mass = c.mass;  // changed after the body came in
    rb.AddForce({4, 0, 0}, c.mode);
    e.Frame(kStep);
    EXPECT_NEAR(rb.velocity().x, c.speed, 1e-4f);
    EXPECT_NEAR(o.transform().position().x, c.speed * step, 1e-4f);
    // A force lasts one step only.
    e.Frame(kStep);
    EXPECT_NEAR(rb.velocity().x, c.speed, 1e-4f);
  }
}

// A heavy body shoves a light one further than the other way round.
TEST_F(Physics, MassDecidesWhoGivesWayInACollision) {
  auto push = [](float movingMass, float restingMass) {
    Engine e;
    GameObject& a = e.CreateObject("A");
    a.AddComponent<SphereCollider>();
    Rigidbody& ra = a.AddComponent<Rigidbody>();
    ra.useGravity = false;
    ra.mass = movingMass;
    GameObject& b = e.CreateObject("B");
    b.transform().localPosition = {2, 0, 0};
    b.AddComponent<SphereCollider>();
    Rigidbody& rbB = b.AddComponent<Rigidbody>();
    rbB.useGravity = false;
    rbB.mass = restingMass;
    e.Frame(0);
    ra.setVelocity({4, 0, 0});
    for (int i = 0; i < 50; ++i) e.Frame(kStep);
    return rbB.velocity().x;
  };
  float heavyHitsLight = push(10, 1);
  float lightHitsHeavy = push(1, 10);
  // Momentum: the struck body leaves with at most what the striker brought.
  EXPECT_GT(heavyHitsLight, 3.0f);
  EXPECT_LT(lightHitsHeavy, 0.8f);
  EXPECT_GT(lightHitsHeavy, 0.1f);
}

// --- Shapes ----------------------------------------------------------------------------------

TEST_F(Physics, ShapesDroppedOnTheFloorRestAtTheirHeight) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> build;
    float restY;        // the object's origin at rest; the floor's top is at 0
    int rollAxis = -1;  // a lying capsule may roll about its own axis (0 x, 2 z), no other way
  };
  auto sphere = [](float r) {
    return [r](GameObject& o) { o.AddComponent<SphereCollider>().radius = r; };
  };
  auto capsule = [](float r, float h, int dir) {
    return [=](GameObject& o) {
      auto& c = o.AddComponent<CapsuleCollider>();
      c.radius = r;
      c.height = h;
      c.direction = dir;
    };
  };
  auto box = [](glm::vec3 size) {
    return [size](GameObject& o) { o.AddComponent<BoxCollider>().size = size; };
  };
  auto scaled = [](glm::vec3 scale, std::function<void(GameObject&)> inner) {
    return [=](GameObject& o) {
      o.transform().localScale = scale;
      inner(o);
    };
  };
  std::vector<Case> cases = {
      {"box", box({1, 1, 1}), 0.5f},
      {"flat box", box({3, 0.4f, 2}), 0.2f},
      {"box scaled 2", scaled(glm::vec3(2), box({1, 1, 1})), 1.0f},
      {"sphere", sphere(0.5f), 0.5f},
      {"sphere scaled 3 on y only", scaled({1, 3, 1}, sphere(0.5f)), 1.5f},
      {"upright capsule", capsule(0.5f, 2, 1), 1.0f},
      {"capsule along x", capsule(0.5f, 3, 0), 0.5f, 0},
      {"capsule along z", capsule(0.25f, 2, 2), 0.25f, 2},
      {"capsule shorter than its width is a ball", capsule(0.5f, 0.5f, 1), 0.5f},
      {"upright capsule scaled 2 on y", scaled({1, 2, 1}, capsule(0.5f, 2, 1)), 2.0f},
      {"box off centre",
       [](GameObject& o) {
         auto& c = o.AddComponent<BoxCollider>();
         c.center = {0, 1, 0};
       },
       -0.5f},
      {"box lying on its side",
       [](GameObject& o) {
         o.transform().localRotation = Transform::FromEuler({0, 0, 90});
         o.AddComponent<BoxCollider>().size = {2, 1, 1};
       },
       1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    GameObject& floor = e.CreateObject("Floor");
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.AddComponent<BoxCollider>().size = {40, 1, 40};
    GameObject& o = e.CreateObject("Shape");
    o.AddComponent<Probe>();
    o.transform().localPosition = {0, c.restY + 1.0f, 0};
    c.build(o);
    glm::quat startRot = o.transform().localRotation;
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    contacts.clear();
    e.Frame(0);
    for (int i = 0; i < 150; ++i) e.Frame(kStep);
    // It landed once and stayed down: resting is touching, whatever the rounding.
    EXPECT_EQ(Count("Shape", ContactKind::CollisionEnter, "Floor"), 1);
    glm::vec3 p = o.transform().position();
    EXPECT_NEAR(p.y, c.restY, 0.02f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    if (c.rollAxis < 0) {
      EXPECT_NEAR(p.x, 0.0f, 0.01f);
      EXPECT_NEAR(p.z, 0.0f, 0.01f);
      EXPECT_GT(std::abs(glm::dot(o.transform().rotation(), startRot)), 0.9999f);
    } else {
      // Still lying along its axis, having rolled a little across it at most.
      glm::vec3 axis(0.0f);
      axis[c.rollAxis] = 1.0f;
      EXPECT_NEAR(glm::dot(o.transform().rotation() * axis, axis), 1.0f, 1e-4f);
      EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 0.1f);
    }
  }
}

// --- Compound bodies -------------------------------------------------------------------------

// Colliders on children without a Rigidbody of their own are parts of the parent's body.
TEST_F(Physics, ChildCollidersMoveWithTheParentBody) {
  Floor();
  GameObject& cart = Object("Cart", {0, 0.7f, 0});  // a short drop: it must not rock
  Rigidbody& rb = cart.AddComponent<Rigidbody>();
  GameObject& left = Object("Left", {-1.5f, 0, 0}, &cart);
  Box(left, glm::vec3(1));
  GameObject& right = Object("Right", {1.5f, 0, 0}, &cart);
  GameObject& wheel = right.CreateChild("Wheel");  // a grandchild, carrying a part too
  wheel.transform().localPosition = {0, 0, 1};
  wheel.AddComponent<SphereCollider>().radius = 0.5f;
  Box(right, glm::vec3(1));
  Steps(150);

  EXPECT_EQ(left.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
  EXPECT_EQ(wheel.GetComponent<SphereCollider>()->attachedRigidbody(), &rb);
  // The whole cart came down as one and rests on its parts.
  EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(left.transform().position().x, -1.5f, 0.01f);
  EXPECT_NEAR(right.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(wheel.transform().position().z, 1.0f, 0.01f);
  EXPECT_NEAR(std::abs(cart.transform().rotation().w), 1.0f, 1e-3f);
  // The floor's callback names the part that touched; the cart's object hears of each part.
  EXPECT_EQ(Count("Left", ContactKind::CollisionEnter, "Floor"), 1);
  EXPECT_EQ(Count("Right", ContactKind::CollisionEnter, "Floor"), 1);
  EXPECT_EQ(Count("Floor", ContactKind::CollisionEnter, "Left"), 1);
  EXPECT_EQ(Count("Floor", ContactKind::CollisionEnter, "Right"), 1);
  EXPECT_EQ(Count("Floor", ContactKind::CollisionEnter, "Wheel"), 1);
  EXPECT_EQ(Count("Cart", ContactKind::CollisionEnter, "Floor"), 3);

  // A push turns the cart about its origin; the parts turn with it.
  rb.AddTorque({0, 2, 0}, ForceMode::VelocityChange);
  Steps(10);
  float turned = glm::angle(cart.transform().rotation());
  EXPECT_GT(turned, 0.1f);
  glm::vec3 leftNow = left.transform().position();
  RaycastHit hit;
  ASSERT_NE(
      engine.physics().Raycast(leftNow + glm::vec3(0, 3, 0), leftNow - glm::vec3(0, 3, 0), &hit),
      nullptr);
  EXPECT_EQ(hit.object, &left);
  EXPECT_EQ(hit.rigidbody, &rb);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);

  // Turning on the floor, the parts keep touching it: no second enter.
  Steps(40);
  EXPECT_GT(glm::angle(cart.transform().rotation()), turned + 0.05f);
  EXPECT_EQ(Count("Cart", ContactKind::CollisionEnter, "Floor"), 3);
  EXPECT_EQ(Count("Floor", ContactKind::CollisionEnter, "Wheel"), 1);
  // And once it has stopped it goes to sleep like any body.
  Steps(250);
  EXPECT_TRUE(rb.isSleeping());
  EXPECT_EQ(contacts.size(),
            8u);  // three parts: the floor, the part (the wheel has no probe), the cart
}

// Overlapping parts of one body, a solid and a trigger among them, never meet each other.
TEST_F(Physics, CollidersOfOneBodyNeverPair) {
  GameObject& rig = Object("Rig", {0, 10, 0});
  Box(rig, glm::vec3(1));
  Rigidbody& rb = rig.AddComponent<Rigidbody>();
  GameObject& inner = Object("Inner", {0.2f, 0, 0}, &rig);
  Box(inner, glm::vec3(1));
  GameObject& sensor = Object("Sensor", {0, 0.3f, 0}, &rig);
  Box(sensor, glm::vec3(2), true);
  Steps(30);
  EXPECT_TRUE(contacts.empty());
  // Nothing pushed the parts apart: a plain fall.
  EXPECT_NEAR(rb.velocity().y, -9.81f * 30 * static_cast<float>(kStep), 0.05f);
  EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-5f);
  EXPECT_EQ(inner.transform().localPosition, glm::vec3(0.2f, 0, 0));
}

// A trigger riding on a body follows it and reports what it sweeps over; the body's own object
// hears of it too.
TEST_F(Physics, TriggerOnABodyReportsToThePartAndTheBody) {
  Floor();
  GameObject& marker = Object("Marker", {0, 0.5f, 0});
  Box(marker, glm::vec3(1));                      // static, solid, standing on the floor
  GameObject& sled = Object("Sled", {-5, 1, 3});  // floats clear of the floor and the marker
  Box(sled, glm::vec3(1));
  Rigidbody& rb = sled.AddComponent<Rigidbody>();
  rb.useGravity = false;
  GameObject& sensor = Object("Sensor", {0, 0, -3}, &sled);
  Box(sensor, {1, 2.2f, 1}, true);  // reaches down into the floor
  Steps(1);
  rb.setVelocity({5, 0, 0});
  Steps(80);  // 3 m past the marker

  for (const char* self : {"Sensor", "Sled"}) {
    SCOPED_TRACE(self);
    EXPECT_EQ(Count(self, ContactKind::TriggerEnter, "Marker"), 1);
    EXPECT_EQ(Count(self, ContactKind::TriggerExit, "Marker"), 1);
    EXPECT_GE(Count(self, ContactKind::TriggerStay, "Marker"), 5);
    EXPECT_EQ(Count(self, ContactKind::TriggerEnter, "Floor"), 1);
    EXPECT_EQ(Count(self, ContactKind::TriggerExit, "Floor"), 0);
  }
  EXPECT_EQ(Count("Marker", ContactKind::TriggerEnter, "Sensor"), 1);
  EXPECT_EQ(Count("Marker", ContactKind::TriggerExit, "Sensor"), 1);
  EXPECT_EQ(Count("Sled", ContactKind::CollisionEnter, "Floor"), 0);
  EXPECT_NEAR(sled.transform().position().x, 3.0f, 0.01f);  // the trigger never held it back

  // Rays that look at triggers find the sensor where the sled took it.
  glm::vec3 at = sensor.transform().position();
  RaycastHit hit;
  ASSERT_NE(engine.physics().Raycast(at + glm::vec3(0, 5, 0), at, &hit, false), nullptr);
  EXPECT_EQ(hit.object, &sensor);
  EXPECT_EQ(hit.rigidbody, &rb);
  EXPECT_NEAR(hit.point.y, at.y + 1.1f, 1e-3f);
  ASSERT_NE(engine.physics().Raycast(at + glm::vec3(0, 5, 0), at - glm::vec3(0, 5, 0), &hit),
            nullptr);
  EXPECT_EQ(hit.object->name(), "Floor");
}

// --- Leaving mid-contact ---------------------------------------------------------------------

// A crate sits in a zone; one of them goes. Its pairs end without callbacks, and coming back
// starts them afresh.
TEST_F(Physics, SwitchingOffMidContactEndsThePairQuietly) {
  enum class What { ZoneCollider, CrateCollider, CrateBody, CrateObject, ZoneObject };
  for (What what : {What::ZoneCollider, What::CrateCollider, What::CrateBody, What::CrateObject,
                    What::ZoneObject}) {
    SCOPED_TRACE(static_cast<int>(what));
    contacts.clear();
    Engine e;
    StepClock::steps = 0;
    e.CreateObject("Clock").AddComponent<StepClock>();
    GameObject& zone = e.CreateObject("Zone");
    zone.AddComponent<Probe>();
    auto& zc = zone.AddComponent<BoxCollider>();
    zc.isTrigger = true;
    zc.size = glm::vec3(4);
    GameObject& crate = e.CreateObject("Crate");
    crate.AddComponent<Probe>();
    auto& cc = crate.AddComponent<BoxCollider>();
    Rigidbody& rb = crate.AddComponent<Rigidbody>();
    rb.useGravity = false;
    e.Frame(0);
    for (int i = 0; i < 5; ++i) e.Frame(kStep);
    ASSERT_EQ(contacts.size(), 10u);  // enter and 4 stays, each to both

    auto toggle = [&](bool on) {
      switch (what) {
        case What::ZoneCollider:
          zc.setEnabled(on);
          break;
        case What::CrateCollider:
          cc.setEnabled(on);
          break;
        case What::CrateBody:
          rb.setEnabled(on);
          break;
        case What::CrateObject:
          crate.SetActive(on);
          break;
        case What::ZoneObject:
          zone.SetActive(on);
          break;
      }
    };
    toggle(false);
    for (int i = 0; i < 5; ++i) e.Frame(kStep);
    EXPECT_EQ(contacts.size(), 10u);  // no exit, no stay
    toggle(true);
    for (int i = 0; i < 3; ++i) e.Frame(kStep);
    ASSERT_EQ(contacts.size(), 16u);
    EXPECT_EQ(contacts[10].kind, ContactKind::TriggerEnter);
    EXPECT_EQ(contacts[11].kind, ContactKind::TriggerEnter);
    EXPECT_EQ(contacts[10].step, 11);
    EXPECT_EQ(contacts[15].kind, ContactKind::TriggerStay);
  }
}

TEST_F(Physics, DestroyingMidContactIsSafe) {
  for (bool destroyZone : {false, true}) {
    SCOPED_TRACE(destroyZone);
    contacts.clear();
    Engine e;
    GameObject& floor = e.CreateObject("Floor");
    floor.AddComponent<Probe>();
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.AddComponent<BoxCollider>().size = {10, 1, 10};
    GameObject& zone = e.CreateObject("Zone");
    zone.AddComponent<Probe>();
    auto& zc = zone.AddComponent<BoxCollider>();
    zc.isTrigger = true;
    zc.size = glm::vec3(4);
    GameObject& crate = e.CreateObject("Crate");
    crate.transform().localPosition = {0, 0.5f, 0};
    crate.AddComponent<Probe>();
    crate.AddComponent<BoxCollider>();
    crate.CreateChild("Part").AddComponent<SphereCollider>();
    crate.AddComponent<Rigidbody>();
    GameObject& other = e.CreateObject("Other");  // stacked on the crate
    other.transform().localPosition = {0, 1.5f, 0};
    other.AddComponent<Probe>();
    other.AddComponent<BoxCollider>();
    Rigidbody& otherRb = other.AddComponent<Rigidbody>();
    e.Frame(0);
    for (int i = 0; i < 5; ++i) e.Frame(kStep);
    e.Destroy(destroyZone ? zone : crate);
    e.Frame(kStep);  // goes at the end of this frame
    size_t before = contacts.size();
    for (int i = 0; i < 60; ++i) e.Frame(kStep);
    for (size_t i = before; i < contacts.size(); ++i) {
      EXPECT_NE(contacts[i].self, destroyZone ? "Zone" : "Crate");
      EXPECT_NE(contacts[i].other, destroyZone ? "Zone" : "Crate");
    }
    if (destroyZone) {
      // The others' contacts carry on without a second enter.
      EXPECT_EQ(contacts.size(), before);  // the rest were already touching
    } else {
      // The top box, woken, falls to the floor and hits it.
      EXPECT_NEAR(other.transform().position().y, 0.5f, 0.03f);
      EXPECT_EQ(std::count_if(contacts.begin() + static_cast<long>(before), contacts.end(),
                              [](const Contact& c) {
                                return c.self == "Other" && c.kind == ContactKind::CollisionEnter &&
                                       c.other == "Floor";
                              }),
                1);
      EXPECT_LT(glm::length(otherRb.velocity()), 0.05f);
    }
  }
}

// A callback that switches off the other side's collider drops the rest of that pair's calls.
TEST_F(Physics, CallbackSwitchingOffAColliderDropsTheRestOfItsPair) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  BoxCollider& zc = Box(zone, glm::vec3(4), true);
  GameObject& crate = Object("Crate", {0, 0, 0});
  Box(crate, glm::vec3(1));
  crate.AddComponent<Rigidbody>().useGravity = false;
  GameObject& pad = Object("Pad", {1.4f, 0, 0});  // a second pair, to the same zone
  Box(pad, glm::vec3(1));
  pad.AddComponent<Rigidbody>().useGravity = false;
  auto shut = [&](Probe&, ContactKind, GameObject&) { zc.setEnabled(false); };
  ProbeOf(zone).onContact = shut;
  ProbeOf(crate).onContact = shut;
  ProbeOf(pad).onContact = shut;
  Steps(5);
  // The first call switched the zone off: nothing else was delivered, that step or later.
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].kind, ContactKind::TriggerEnter);
  EXPECT_FALSE(zc.enabled());
}

// --- Time ------------------------------------------------------------------------------------

TEST_F(Physics, TimeScaleZeroStopsTheSimulation) {
  Floor();
  GameObject& crate = Object("Crate", {0, 3, 0});
  Box(crate, glm::vec3(1));
  Rigidbody& rb = crate.AddComponent<Rigidbody>();
  GameObject& zone = Object("Zone", {0, 0, 0});
  Box(zone, {4, 8, 4}, true);
  Steps(10);
  size_t heard = contacts.size();
  ASSERT_GT(heard, 0u);
  glm::vec3 before = crate.transform().position();
  glm::vec3 v = rb.velocity();
  int steps = StepClock::steps;

  engine.time().SetTimeScale(0);
  Steps(50);
  EXPECT_EQ(StepClock::steps, steps);
  EXPECT_EQ(crate.transform().position(), before);
  EXPECT_EQ(rb.velocity(), v);
  EXPECT_EQ(contacts.size(), heard);  // no stays while paused

  engine.time().SetTimeScale(1);
  Steps(1);
  EXPECT_LT(crate.transform().position().y, before.y);
  EXPECT_EQ(StepsOf("Crate", ContactKind::TriggerStay, "Zone").back(), steps + 1);
}

// Switched off and on again, a body comes back at rest where its object is.
TEST_F(Physics, BodySwitchedBackOnStartsAtRestAtItsObject) {
  GameObject& crate = Object("Crate", {0, 10, 0});
  Box(crate, glm::vec3(1));
  Rigidbody& rb = crate.AddComponent<Rigidbody>();
  Steps(20);
  EXPECT_LT(rb.velocity().y, -3.0f);
  rb.setEnabled(false);
  EXPECT_EQ(rb.velocity(), glm::vec3(0));
  crate.transform().localPosition = {5, 20, 0};
  rb.setEnabled(true);
  EXPECT_EQ(rb.velocity(), glm::vec3(0));
  Steps(1);
  EXPECT_NEAR(rb.velocity().y, -9.81f * static_cast<float>(kStep), 1e-3f);
  EXPECT_NEAR(crate.transform().position().x, 5.0f, 1e-5f);
  EXPECT_LT(crate.transform().position().y, 20.0f);
  EXPECT_GT(crate.transform().position().y, 19.9f);
}

// --- Scene files -----------------------------------------------------------------------------

// Rays hit where the surface is, however large the shape and however close the ray starts:
// a wheel's ray starts a hand's breadth above a ground slab hundreds of metres across.
TEST_F(Physics, RaysHitLargeAndTurnedShapesAtTheirSurface) {
  GameObject& slab = Object("Slab", {0, -0.5f, 0});
  Box(slab, {4000, 1, 800});
  GameObject& ramp = Object("Ramp", {300, 5, 0});
  Box(ramp, {60, 2, 60});
  ramp.transform().setLocalEulerAngles({0, 0, 20});
  GameObject& ball = Object("Ball", {-200, 30, 100});
  ball.AddComponent<SphereCollider>().radius = 25;
  Steps(1);
  struct Case {
    glm::vec3 from, to;
    const char* hits;
    glm::vec3 point;
    glm::vec3 normal;
  };
  // The ramp's top face: a plane through its centre's top, tilted 20 degrees about z.
  const float tilt = glm::radians(20.0f);
  const glm::vec3 up(-std::sin(tilt), std::cos(tilt), 0);
  const glm::vec3 top = glm::vec3(300, 5, 0) + up * 1.0f;
  auto onRamp = [&](float x) {
    // Straight down at x: where the tilted face meets that vertical line.
    float y = top.y - (x - top.x) * up.x / up.y;
    return glm::vec3(x, y, 0);
  };
  const glm::vec3 y(0, 1, 0);
  std::vector<Case> cases = {
      {{0, 0.05f, 0}, {0, -1, 0}, "Slab", {0, 0, 0}, y},
      {{390, 0.02f, 390}, {390, -1, 390}, "Slab", {390, 0, 390}, y},
      {{1900, 0.3f, -50}, {1900, -1, -50}, "Slab", {1900, 0, -50}, y},
      {{-1700, 0.1f, 20}, {-1700, -0.5f, 20}, "Slab", {-1700, 0, 20}, y},
      {{-123.4f, 50, 77}, {-123.4f, -50, 77}, "Slab", {-123.4f, 0, 77}, y},
      {{2100, -0.5f, 0}, {1900, -0.5f, 0}, "Slab", {2000, -0.5f, 0}, {1, 0, 0}},
      {{310, 30, 0}, {310, -30, 0}, "Ramp", onRamp(310), up},
      {{290, 30, 0}, {290, -30, 0}, "Ramp", onRamp(290), up},
      {{-200, 100, 100}, {-200, 0, 100}, "Ball", {-200, 55, 100}, y},
      {{-300, 30, 100}, {-100, 30, 100}, "Ball", {-225, 30, 100}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    GameObject* got = engine.physics().Raycast(c.from, c.to, &hit);
    ASSERT_NE(got, nullptr) << c.hits << " from (" << c.from.x << ", " << c.from.y << ", "
                            << c.from.z << ")";
    EXPECT_EQ(got->name(), c.hits);
    EXPECT_LT(glm::distance(hit.point, c.point), 2e-3f)
        << c.hits << " at (" << hit.point.x << ", " << hit.point.y << ", " << hit.point.z << ")";
    EXPECT_GT(glm::dot(hit.normal, c.normal), 0.9999f) << c.hits;
    EXPECT_NEAR(hit.distance, glm::distance(c.from, c.point), 2e-3f) << c.hits;
  }
  // Starting inside a box sees nothing of it, as with Bullet's own shapes.
  EXPECT_EQ(engine.physics().Raycast({0, -0.5f, 0}, {0, -0.7f, 0}), nullptr);
}

TEST_F(Physics, SceneFilesBuildBodiesAndColliders) {
  RegisterPhysicsComponents();
  SceneFiles files;
  engine.AddScene("Yard", [&](Scene& scene, std::string& error) {
    return files.BuildFromText(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Gate", "position": [0, 1, 0],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}]},
      {"name": "Ball", "position": [0, 3, 0],
       "components": [{"type": "Rigidbody", "mass": 3, "drag": 0.5},
                      {"type": "SphereCollider", "radius": 0.25, "center": [0, 0.25, 0]}]},
      {"name": "Pill", "position": [2, 3, 0],
       "components": [{"type": "Rigidbody", "isKinematic": true},
                      {"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 0}]}
    ]})",
                               "Yard.json", scene, error);
  });
  ASSERT_TRUE(engine.LoadSceneNow("Yard"));
  Steps(150);
  GameObject* ball = engine.Find("Ball");
  GameObject* pill = engine.Find("Pill");
  ASSERT_TRUE(ball && pill);
  auto* rb = ball->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass, 3.0f);
  EXPECT_EQ(rb->drag, 0.5f);
  EXPECT_NEAR(ball->transform().position().y, 0.0f, 0.02f);  // its ball sits above its origin
  EXPECT_EQ(pill->transform().position(), glm::vec3(2, 3, 0));
  RaycastHit hit;
  ASSERT_NE(engine.physics().Raycast({3.4f, 10, 0}, {3.4f, 0, 0}, &hit), nullptr);
  EXPECT_EQ(hit.object, pill);
  RaycastHit gate;
  ASSERT_NE(engine.physics().Raycast({-1.5f, 10, 0}, {-1.5f, 0, 0}, &gate, false), nullptr);
  EXPECT_NEAR(gate.point.y, 2.0f, 1e-3f);
}

// --- Crowds ----------------------------------------------------------------------------------

// Bodies spawned inside one another. A few keep every pair; a crowd costs in proportion to its
// size, not its square: Bullet's pairs and manifolds and the contacts we track stay within the
// limit per body, and one line says so.
TEST(PhysicsCrowd, BodiesInOneSpotCostInProportionToTheirNumber) {
  struct Case {
    int bodies;
    bool limited;
  };
  for (Case c : {Case{20, false}, Case{300, true}}) {
    SCOPED_TRACE(c.bodies);
    Log::SetEcho(false);
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](std::string_view l) { lines.emplace_back(l); });
    Engine engine;
    for (int i = 0; i < c.bodies; ++i) {
      GameObject& o = engine.CreateObject("Box" + std::to_string(i));
      o.transform().localPosition = {0.01f * static_cast<float>(i % 7), 1.0f, 0.0f};
      o.AddComponent<BoxCollider>();
      o.AddComponent<Rigidbody>().useGravity = false;
    }
    engine.Frame(0);
    btDiscreteDynamicsWorld& world = BulletWorldOf(engine.physics());
    const size_t all = static_cast<size_t>(c.bodies * (c.bodies - 1) / 2);
    const size_t bound = static_cast<size_t>(c.bodies * kMaxPairsPerObject / 2);
    for (int step = 1; step <= 3; ++step) {
      SCOPED_TRACE(step);
      engine.Frame(kStep);
      const auto pairs = static_cast<size_t>(
          world.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs());
      const auto manifolds = static_cast<size_t>(world.getDispatcher()->getNumManifolds());
      const size_t touching = engine.physics().touchingPairs();
      if (c.limited) {
        EXPECT_LE(pairs, bound);
        EXPECT_LE(manifolds, bound);
        EXPECT_LE(touching, bound);
        EXPECT_GT(touching, static_cast<size_t>(c.bodies));  // still pushed apart
      } else if (step == 1) {
        EXPECT_EQ(pairs, all);
        EXPECT_EQ(touching, all);
      }
    }
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), c.limited ? 1u : 0u);
    if (c.limited) {
      EXPECT_NE(lines[0].find("overlaps more than 64 others"), std::string::npos);
    }
  }
}

// The ground under more bodies than the limit is not held to it: every crate stays on it.
TEST_F(Physics, FloorCarriesMoreBodiesThanTheLimit) {
  std::vector<std::string> lines;
  int sink = Log::AddSink([&](std::string_view l) { lines.emplace_back(l); });
  Floor();
  std::vector<GameObject*> crates;
  for (int x = 0; x < 10; ++x) {
    for (int z = 0; z < 10; ++z) {
      GameObject& o = Object(
          "Crate", {2.0f * static_cast<float>(x) - 9, 0.5f, 2.0f * static_cast<float>(z) - 9});
      Box(o, glm::vec3(1));
      o.AddComponent<Rigidbody>();
      crates.push_back(&o);
    }
  }
  Steps(20);
  Log::RemoveSink(sink);
  EXPECT_GT(crates.size(), static_cast<size_t>(kMaxPairsPerObject));
  EXPECT_EQ(Count("Floor", ContactKind::CollisionEnter, "Crate"), 100);
  EXPECT_EQ(engine.physics().touchingPairs(), 100u);
  for (GameObject* o : crates) EXPECT_NEAR(o->transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(lines.empty());
}

// --- What changed since the last step --------------------------------------------------------

// Code that moves only a parent moves the bodies under it: a kinematic one to the new place, a
// dynamic one teleported there rather than pulled back to where Bullet had it.
TEST_F(Physics, MovingOnlyAParentMovesTheBodiesUnderIt) {
  for (bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    Engine e;
    GameObject& holder = e.CreateObject("Holder");
    GameObject& crate = holder.CreateChild("Crate");
    crate.transform().localPosition = {0, 5, 0};
    crate.AddComponent<BoxCollider>();
    Rigidbody& rb = crate.AddComponent<Rigidbody>();
    rb.isKinematic = kinematic;
    rb.useGravity = false;
    e.Frame(0);
    for (int i = 0; i < 3; ++i) e.Frame(kStep);
    holder.transform().localPosition = {10, 0, 0};
    for (int i = 0; i < 3; ++i) e.Frame(kStep);
    EXPECT_EQ(crate.transform().position(), glm::vec3(10, 5, 0));
    EXPECT_EQ(ToGlm(BulletBodyOf(rb)->getWorldTransform().getOrigin()), glm::vec3(10, 5, 0));
    EXPECT_EQ(e.physics().Raycast({10, 9, 0}, {10, 0, 0}), &crate);
  }
}

// Crates asleep in a row under one holder, as level props are: a write to one's own position,
// to two at once, or to the holder alone is seen by the very next step, each time it is made.
TEST_F(Physics, WritesToSleepingBodiesAreSeenByTheNextStep) {
  struct Case {
    const char* what;
    std::vector<int> crates;  // the crates whose own position is written; none: the holder's
  };
  const Case cases[] = {{"one crate", {1}}, {"two crates", {0, 2}}, {"the holder", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    GameObject& floor = e.CreateObject("Floor");
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.AddComponent<BoxCollider>().size = {100, 1, 100};
    GameObject& holder = e.CreateObject("Holder");
    std::vector<GameObject*> crates;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
      GameObject& crate = holder.CreateChild("Crate" + std::to_string(i));
      crate.transform().localPosition = {3.0f * static_cast<float>(i), 0.5f, 0};
      crate.AddComponent<BoxCollider>();
      bodies.push_back(&crate.AddComponent<Rigidbody>());
      crates.push_back(&crate);
    }
    e.Frame(0);
    for (int i = 0; i < 250; ++i) e.Frame(kStep);
    for (const Rigidbody* rb : bodies) ASSERT_TRUE(rb->isSleeping());
    // Twice: the second write finds the first one's checks long over.
    for (float z : {10.0f, 20.0f}) {
      std::vector<glm::vec3> expected;
      for (GameObject* crate : crates) {
        glm::vec3 at = crate->transform().position();
        at.y = 0.0f;
        expected.push_back(at);
      }
      if (c.crates.empty()) {
        holder.transform().localPosition.z += 10.0f;
        for (glm::vec3& at : expected) at.z += 10.0f;
      }
      for (int i : c.crates) {
        crates[static_cast<size_t>(i)]->transform().localPosition.z = z;
        expected[static_cast<size_t>(i)].z = z;
      }
      e.Frame(kStep);
      for (size_t i = 0; i < crates.size(); ++i) {
        glm::vec3 bullet = ToGlm(BulletBodyOf(*bodies[i])->getWorldTransform().getOrigin());
        bullet.y = 0.0f;
        EXPECT_NEAR(glm::distance(bullet, expected[i]), 0.0f, 1e-3f) << "crate " << i;
      }
      for (int i = 0; i < 250; ++i) e.Frame(kStep);
    }
  }
}

// A collider switched off and on between queries is seen by the next one at once, without a
// step: a static one by rays, one on a body by rays and as that body's part.
TEST_F(Physics, CollidersSwitchedOffAndOnAreSeenByTheNextQuery) {
  GameObject& post = Object("Post", {0, 0, 0});
  BoxCollider& postBox = Box(post, glm::vec3(1));
  GameObject& cart = Object("Cart", {5, 0, 0});
  Rigidbody& rb = cart.AddComponent<Rigidbody>();
  rb.useGravity = false;
  BoxCollider& cartBox = Box(cart, glm::vec3(1));
  Steps(2);
  struct Case {
    const char* name;
    BoxCollider& box;
    glm::vec3 at;
    Rigidbody* body;
  };
  for (const Case& c :
       {Case{"static", postBox, {0, 0, 0}, nullptr}, Case{"on a body", cartBox, {5, 0, 0}, &rb}}) {
    SCOPED_TRACE(c.name);
    const glm::vec3 above = c.at + glm::vec3(0, 3, 0), below = c.at - glm::vec3(0, 3, 0);
    RaycastHit hit;
    ASSERT_EQ(engine.physics().Raycast(above, below, &hit), &c.box.gameObject());
    EXPECT_EQ(hit.rigidbody, c.body);
    c.box.setEnabled(false);
    EXPECT_EQ(engine.physics().Raycast(above, below), nullptr);
    EXPECT_EQ(c.box.attachedRigidbody(), nullptr);
    c.box.setEnabled(true);
    ASSERT_EQ(engine.physics().Raycast(above, below, &hit), &c.box.gameObject());
    EXPECT_EQ(hit.rigidbody, c.body);
    EXPECT_EQ(c.box.attachedRigidbody(), c.body);
  }
}

// A crate asleep on the floor, hit by one dropped on it, hears of the hit and wakes; pushed
// off into a zone, it hears of that too.
TEST_F(Physics, ABodyWokenByAContactGetsItsCallbacks) {
  Floor();
  GameObject& under = Object("Under", {0, 0.5f, 0});
  Box(under, glm::vec3(1));
  Rigidbody& underRb = under.AddComponent<Rigidbody>();
  GameObject& zone = Object("Zone", {6, 0.5f, 0});
  Box(zone, glm::vec3(2), true);
  Steps(250);
  ASSERT_TRUE(underRb.isSleeping());
  GameObject& dropped = Object("Dropped", {0, 3, 0});
  Box(dropped, glm::vec3(1));
  dropped.AddComponent<Rigidbody>();
  Steps(60);
  EXPECT_EQ(Count("Under", ContactKind::CollisionEnter, "Dropped"), 1);
  EXPECT_EQ(Count("Dropped", ContactKind::CollisionEnter, "Under"), 1);
  underRb.AddForce({6, 0, 0}, ForceMode::VelocityChange);
  Steps(60);
  EXPECT_EQ(Count("Under", ContactKind::TriggerEnter, "Zone"), 1);
  EXPECT_EQ(Count("Zone", ContactKind::TriggerEnter, "Under"), 1);
}

}  // namespace
}  // namespace rh::test
