// The vehicle package on a flat test ground: wheels that stand on solids only, a parked
// vehicle, the pedals, the hand brake and the steering.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/PlayerControls.h"
#include "platform/vehicle/Vehicle.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleRaycaster.h"

namespace rockhaul::vehicle {
namespace {

constexpr double kStep = rh::Time::kFixedDeltaTime;

class VehicleWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    ResetInput();
    rh::GameObject& ground = engine.CreateObject("Ground");
    ground.transform().localPosition = {1500, 0, 0};
    Box(ground, {4000, 1, 600}, {0, -0.5f, 0});
  }
  void TearDown() override { ResetInput(); }

  static rh::BoxCollider& Box(rh::GameObject& o, glm::vec3 size, glm::vec3 center,
                              bool trigger = false) {
    auto& c = o.AddComponent<rh::BoxCollider>();
    c.size = size;
    c.center = center;
    c.isTrigger = trigger;
    return c;
  }
  // A truck of two tonnes with its origin 0.6 m above the ground, facing +z.
  Vehicle& Truck(glm::vec3 at = {0, 0.6f, 0}, const std::string& tag = "Player") {
    rh::GameObject& o = engine.CreateObject("Truck");
    o.setTag(tag);
    o.transform().localPosition = at;
    o.AddComponent<rh::Rigidbody>().mass = 2000;
    Box(o, {2.4f, 2, 6}, {0, 1.3f, 0});
    auto& v = o.AddComponent<Vehicle>();
    v.wheelPositions = {{1, 0.3f, 2.2f}, {-1, 0.3f, 2.2f}, {1, 0.3f, -2.2f}, {-1, 0.3f, -2.2f}};
    v.wheelRadius = 0.6f;
    v.engineForce = 7000;
    v.brakeForce = 16000;
    v.handBrakeForce = 40000;
    return v;
  }
  // The game's machines as its gameplay scene builds them, on the test truck's frame.
  struct Build {
    const char* name;
    float mass, engineForce, brakeForce, maxSpeed;
  };
  static constexpr Build kMachines[] = {
      {"delivery truck", 3000, 10500, 24000, 22}, {"excavator", 12000, 42000, 96000, 8},
      {"crane", 16000, 56000, 128000, 10},        {"dump truck", 10000, 35000, 80000, 16},
      {"oil tanker", 9000, 31500, 72000, 18},
  };
  // Facing +x, where the test ground runs longest.
  Vehicle& Machine(const Build& build) {
    Vehicle& v = Truck({0, 0.6f, 0});
    v.transform().setRotation(rh::Transform::FromEuler({0, 90, 0}));
    v.gameObject().GetComponent<rh::Rigidbody>()->mass = build.mass;
    v.engineForce = build.engineForce;
    v.brakeForce = build.brakeForce;
    v.handBrakeForce = build.brakeForce * 2.5f;
    v.maxSpeed = build.maxSpeed;
    return v;
  }
  // The machine settled on its springs, then full throttle held.
  Vehicle& Floored(const Build& build) {
    ResetInput();
    Vehicle& v = Machine(build);
    Run(2);
    SetInput(InputSource::kScriptDrive, {1, 0, 0, false, false});
    return v;
  }
  // Runs frames of 1/60 s, as the game does.
  void Run(double seconds) {
    if (!started_) {
      engine.Frame(0);
      started_ = true;
    }
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) engine.Frame(1.0 / 60);
  }

  rh::Engine engine;

 private:
  bool started_ = false;
};

float Yaw(const rh::GameObject& o) {
  glm::vec3 f = o.transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// The wheel rays see the ground through the chassis and through a trigger pad, but stop at a
// solid block: what a wheel stands on decides the ride height.
TEST_F(VehicleWorld, WheelRaysPassTheChassisAndTriggersOnly) {
  struct Case {
    const char* what;
    bool blockIsTrigger;
    float expectHitY;
  };
  const Case cases[] = {{"trigger pad", true, 0.0f}, {"solid block", false, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rh::GameObject& block = engine.CreateObject("Block");
    block.transform().localPosition = {0, 0.25f, 0};
    Box(block, {4, 0.5f, 4}, {0, 0, 0}, c.blockIsTrigger);
    Vehicle& v = Truck({0, 0.6f, 0});
    Run(0);
    auto* rb = v.gameObject().GetComponent<rh::Rigidbody>();
    btRigidBody* chassis = rh::BulletBodyOf(*rb);
    ASSERT_NE(chassis, nullptr);
    btDiscreteDynamicsWorld& world = rh::BulletWorldOf(engine.physics());
    VehicleRaycaster ray(world, chassis);
    btVehicleRaycaster::btVehicleRaycasterResult hit;
    // From inside the chassis box, straight down through the block to the ground.
    void* object = ray.castRay(btVector3(0, 1.5f, 0), btVector3(0, -2, 0), hit);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object, chassis);
    EXPECT_NEAR(hit.m_hitPointInWorld.y(), c.expectHitY, 0.05f);
    EXPECT_NEAR(hit.m_hitNormalInWorld.y(), 1.0f, 1e-4f);
    engine.Destroy(v.gameObject());
    engine.Destroy(block);
    Run(kStep);
  }
}

// Standing on a trigger pad, the truck rides as high as on bare ground and drives off it.
TEST_F(VehicleWorld, TriggerPadDoesNotCarryTheTruck) {
  Vehicle& bare = Truck({-20, 0.6f, 0});
  rh::GameObject& pad = engine.CreateObject("Pad");
  pad.transform().localPosition = {20, 0.25f, 0};
  Box(pad, {6, 0.5f, 10}, {0, 0, 0}, true);
  Vehicle& onPad = Truck({20, 0.6f, 0});
  Run(3);
  float rest = bare.transform().position().y;
  EXPECT_NEAR(onPad.transform().position().y, rest, 0.01f);
  EXPECT_EQ(onPad.wheelsOnGround(), 4);
  EXPECT_GT(rest, 0.3f);  // not resting on its box
}

// Full throttle for a few seconds: forward along the truck's facing, whichever way it faces;
// the steering turns it the way asked; the hand brake holds it against the throttle; parked,
// it does not move at all, and once let go it drives again.
TEST_F(VehicleWorld, DrivesSteersBrakesAndParks) {
  struct Case {
    const char* what;
    float yaw;  // degrees the truck faces, from +z toward +x
    InputState input;
    bool held;
  };
  const Case cases[] = {
      {"straight", 0, {1, 0, 0, false, false}, false},
      {"straight, facing +x", 90, {1, 0, 0, false, false}, false},
      {"reverse", 0, {-1, 0, 0, false, false}, false},
      {"right", 0, {1, 1, 0, false, false}, false},
      {"left", 0, {1, -1, 0, false, false}, false},
      {"hand brake", 0, {1, 0, 0, true, false}, false},
      {"held", 0, {1, 1, 0, false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetInput();
    Vehicle& v = Truck({0, 0.6f, 0});
    v.transform().setRotation(rh::Transform::FromEuler({0, c.yaw, 0}));
    Run(2);  // settle on the springs
    glm::vec3 start = v.transform().position();
    float startYaw = Yaw(v.gameObject());
    v.held = c.held;
    SetInput(InputSource::kScriptDrive, c.input);
    Run(3);
    glm::vec3 moved = v.transform().position() - start;
    moved.y = 0;
    glm::vec3 facing = rh::Transform::FromEuler({0, c.yaw, 0}) * glm::vec3(0, 0, 1);
    float turned = Yaw(v.gameObject()) - startYaw;
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    if (c.held || c.input.handBrake) {
      EXPECT_LT(glm::length(moved), c.held ? 1e-4f : 0.05f);
      EXPECT_NEAR(turned, 0.0f, 0.01f);
    } else if (c.input.steer == 0) {
      float along = glm::dot(moved, facing);
      EXPECT_GT(c.input.throttle > 0 ? along : -along, 3.0f);
      EXPECT_LT(glm::length(moved - along * facing), 0.1f);
    } else {
      EXPECT_GT(c.input.steer > 0 ? turned : -turned, 20.0f);
    }
    if (c.held) {
      EXPECT_TRUE(v.gameObject().GetComponent<rh::Rigidbody>()->isKinematic);
      v.Release();
      Run(2);
      EXPECT_GT(glm::distance(v.transform().position(), start), 1.0f) << "released, it drives";
    }
    engine.Destroy(v.gameObject());
    Run(kStep);
  }
}

// Held full throttle, each machine settles at its own top speed and never runs past it: the
// excavator and the crane are slow, the trucks fast.
TEST_F(VehicleWorld, EachMachineSettlesAtItsTopSpeed) {
  for (const Build& build : kMachines) {
    SCOPED_TRACE(build.name);
    Vehicle& v = Floored(build);
    float fastest = 0.0f;
    for (int i = 0; i < 14 * 60; ++i) {
      Run(1.0 / 60);
      fastest = std::max(fastest, v.speed);
    }
    EXPECT_GT(v.speed, 0.93f * build.maxSpeed);
    EXPECT_LE(fastest, 1.01f * build.maxSpeed);
    ResetInput();
    engine.Destroy(v.gameObject());
    Run(kStep);
  }
}

// Let go of the throttle at 20 km/h, every machine stops within a few metres and stays
// stopped, as tyres, tracks and the engine hold it back.
TEST_F(VehicleWorld, ALetGoMachineStopsWithinAFewMetres) {
  constexpr float kReleaseAt = 20.0f / 3.6f;
  for (const Build& build : kMachines) {
    SCOPED_TRACE(build.name);
    Vehicle& v = Floored(build);
    for (int i = 0; i < 10 * 60 && v.speed < kReleaseAt; ++i) Run(1.0 / 60);
    ASSERT_GE(v.speed, kReleaseAt);
    SetInput(InputSource::kScriptDrive, {});
    glm::vec3 released = v.transform().position();
    int frames = 0;
    for (; frames < 10 * 60 && v.speed > 0.05f; ++frames) Run(1.0 / 60);
    EXPECT_LT(frames, 150) << "stopped within 2.5 s";
    EXPECT_LT(glm::distance(v.transform().position(), released), 4.0f);
    glm::vec3 stopped = v.transform().position();
    Run(2);
    EXPECT_LT(glm::distance(v.transform().position(), stopped), 0.05f) << "and stays";
    engine.Destroy(v.gameObject());
    Run(kStep);
  }
}

// Only the shown vehicle tagged "Player" answers the player; another one keeps still.
TEST_F(VehicleWorld, OnlyThePlayersVehicleReadsTheInput) {
  Vehicle& player = Truck({-10, 0.6f, 0});
  Vehicle& other = Truck({10, 0.6f, 0}, "Untagged");
  Run(2);
  glm::vec3 otherStart = other.transform().position();
  SetInput(InputSource::kKeyboard, FromKeys({.forward = true}));
  Run(2);
  EXPECT_GT(player.speed, 3.0f);
  EXPECT_EQ(player.applied.throttle, 1.0f);
  EXPECT_LT(glm::distance(other.transform().position(), otherStart), 0.05f);
  EXPECT_EQ(other.applied, InputState{});
}

// The player's machine is the first shown, enabled vehicle tagged "Player" in scene order,
// whichever woke first, and only ever one of its own engine's.
TEST_F(VehicleWorld, FindPlayerTakesTheFirstQualifyingVehicleInSceneOrder) {
  EXPECT_EQ(Vehicle::FindPlayer(engine), nullptr);
  rh::GameObject& front = engine.CreateObject("Front");
  Vehicle& back = Truck({10, 0.6f, 0});
  EXPECT_EQ(Vehicle::FindPlayer(engine), &back);
  // Woken after `back`, on an object ahead of it in the scene.
  Vehicle& ahead = front.AddComponent<Vehicle>();
  rh::Engine elsewhere;
  rh::GameObject& stranger = elsewhere.CreateObject("Stranger");
  stranger.setTag("Player");
  Vehicle& foreign = stranger.AddComponent<Vehicle>();

  struct Case {
    bool frontTagged, frontShown, aheadEnabled, backTagged;
    const Vehicle* expected;
  };
  const Case cases[] = {
      {true, true, true, true, &ahead},     {false, true, true, true, &back},
      {true, false, true, true, &back},     {true, true, false, true, &back},
      {true, true, true, false, &ahead},    {false, true, true, false, nullptr},
      {true, false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    front.setTag(c.frontTagged ? "Player" : "Untagged");
    front.SetActive(c.frontShown);
    ahead.setEnabled(c.aheadEnabled);
    back.gameObject().setTag(c.backTagged ? "Player" : "Untagged");
    EXPECT_EQ(Vehicle::FindPlayer(engine), c.expected)
        << c.frontTagged << c.frontShown << c.aheadEnabled << c.backTagged;
  }
  EXPECT_EQ(Vehicle::FindPlayer(elsewhere), &foreign);

  // Woken last, standing last: neither the first nor the last to wake decides.
  front.setTag("Player");
  front.SetActive(true);
  ahead.setEnabled(true);
  Vehicle& behind = Truck({20, 0.6f, 0});
  EXPECT_EQ(Vehicle::FindPlayer(engine), &ahead);
  behind.gameObject().setTag("Untagged");

  // A second vehicle on one object: only the first counts, as GetComponent sees it.
  ahead.setEnabled(false);
  front.AddComponent<Vehicle>();
  back.gameObject().setTag("Untagged");
  EXPECT_EQ(Vehicle::FindPlayer(engine), nullptr);

  ahead.setEnabled(true);
  back.gameObject().setTag("Player");
  engine.Destroy(front);
  Run(1.0 / 60);
  EXPECT_EQ(Vehicle::FindPlayer(engine), &back);
}

// The driving keys bring the throttle and the wheel in over a fraction of a second and let them
// go faster; the hand brake comes at once.
TEST_F(VehicleWorld, KeysEaseTheThrottleAndTheWheelIn) {
  PlayerControls controls(InputSource::kKeyboard, InputSource::kGamepad);
  Run(0.5);
  struct Step {
    const char* what;
    std::vector<rh::KeyEvent> keys;
    int frames;
    InputState expect;
  };
  const Step steps[] = {
      {"pressed", {{rh::Key::kUp, true}, {rh::Key::kRight, true}}, 1, {1 / 18.0f, 1 / 15.0f}},
      {"held", {}, 17, {1, 1}},
      {"let go",
       {{rh::Key::kUp, false}, {rh::Key::kRight, false}},
       1,
       {1 - 1 / 7.2f, 1 - 1 / 7.2f}},
      {"let go a moment", {}, 7, {0, 0}},
      {"backwards and the hand brake",
       {{rh::Key::kDown, true}, {rh::Key::kSpace, true}},
       1,
       {-1 / 18.0f, 0, 0, true}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (const rh::KeyEvent& key : step.keys) controls.Apply(key);
    for (int i = 0; i < step.frames; ++i) {
      controls.BeforeFrame(engine);
      Run(1.0 / 60);
      controls.EndFrame();
    }
    const InputState& got = InputOf(InputSource::kKeyboard);
    EXPECT_NEAR(got.throttle, step.expect.throttle, 1e-4f);
    EXPECT_NEAR(got.steer, step.expect.steer, 1e-4f);
    EXPECT_EQ(got.handBrake, step.expect.handBrake);
  }
}

TEST(VehicleInput, KeysAndSourcesCombine) {
  ResetInput();
  Keys keys{.right = true, .forward = true, .handBrake = true, .horn = true};
  EXPECT_EQ(FromKeys(keys), (InputState{1, 1, 0, true, true}));
  keys.forward = false;
  keys.back = true;
  keys.left = true;  // both ways at once cancel
  EXPECT_EQ(FromKeys(keys), (InputState{-1, 0, 0, true, true}));

  SetInput(InputSource::kKeyboard, {1, -1, 0, false, false});
  SetInput(InputSource::kOnScreen, {1, 0.5f, 0, false, true});
  SetInput(InputSource::kScriptDrive, {0, 0, 0.7f, false, false});
  SetInput(InputSource::kScriptKeys, {0, 0, 0.2f, true, false});
  EXPECT_EQ(CombinedInput(), (InputState{1, -0.5f, 0.7f, true, true}));
  ResetInput();
  EXPECT_EQ(CombinedInput(), InputState{});
}

}  // namespace
}  // namespace rockhaul::vehicle
