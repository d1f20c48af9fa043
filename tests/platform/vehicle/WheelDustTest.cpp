// Dust from a machine's wheels: none on the road or standing still, some off the road, more
// the faster it drives, and all of it near the ground where the wheels are.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "platform/vehicle/Vehicle.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/WheelDust.h"

namespace rockhaul::vehicle {
namespace {

// Dust thrown over three seconds by a truck that starts at x and drives (or not) along +z,
// with a paved road 8 m wide along the z axis.
struct Drive {
  float x;
  float throttle;
  float maxSpeed;
};

size_t DustOver(const Drive& d, float* highest = nullptr) {
  rh::Log::SetEcho(false);
  ResetInput();
  rh::Engine engine;
  rh::GameObject& ground = engine.CreateObject("Ground");
  auto& floor = ground.AddComponent<rh::BoxCollider>();
  floor.size = {400, 1, 800};
  floor.center = {0, -0.5f, 0};
  rh::GameObject& road = engine.CreateObject("Road");
  road.transform().localPosition = {0, 0.02f, 0};
  road.AddComponent<rh::MeshRenderer>().size = {8, 0.05f, 800};

  rh::GameObject& truck = engine.CreateObject("Truck");
  truck.setTag("Player");
  truck.transform().localPosition = {d.x, 0.6f, 0};
  truck.AddComponent<rh::Rigidbody>().mass = 2000;
  auto& body = truck.AddComponent<rh::BoxCollider>();
  body.size = {2.4f, 2, 6};
  body.center = {0, 1.3f, 0};
  auto& v = truck.AddComponent<Vehicle>();
  v.wheelPositions = {{1, 0.3f, 2.2f}, {-1, 0.3f, 2.2f}, {1, 0.3f, -2.2f}, {-1, 0.3f, -2.2f}};
  v.wheelRadius = 0.6f;
  v.engineForce = 9000;
  v.maxSpeed = d.maxSpeed;
  auto& dust = truck.AddComponent<WheelDust>();
  dust.perSpeed = 2.0f;
  engine.Frame(0);
  SetInput(InputSource::kScriptDrive, {d.throttle, 0, 0, false, false});
  size_t thrown = 0;
  for (int i = 0; i < 180; ++i) {
    engine.Frame(1.0 / 60);
    const rh::Effect* e = truck.GetComponent<rh::Effect>();
    if (!e) continue;
    thrown = std::max(thrown, e->particles().size());
    if (highest)
      for (const auto& p : e->particles()) *highest = std::max(*highest, p.position.y);
  }
  ResetInput();
  return thrown;
}

TEST(WheelDust, OnlyOffTheRoadAndMoreTheFaster) {
  EXPECT_EQ(DustOver({0, 1, 12}), 0u) << "on the road";
  EXPECT_EQ(DustOver({30, 0, 12}), 0u) << "standing off the road";
  float highest = -1e9f;
  const size_t slow = DustOver({30, 1, 3}, &highest);
  const size_t fast = DustOver({30, 1, 12}, &highest);
  EXPECT_GT(slow, 0u) << "off the road";
  EXPECT_GT(fast, slow * 3 / 2) << "faster, more dust";
  EXPECT_LT(highest, 4.0f) << "it stays low, behind the wheels";
  // Puffs that hug the ground are lost under the machine: they rise past the tyres' tops
  // (the wheels' middles stand 0.9 up, 0.6 round), where the chase camera sees them.
  EXPECT_GT(highest, 1.5f) << "it rises clear of the wheels";
}

}  // namespace
}  // namespace rockhaul::vehicle
