#include "platform/vehicle/FollowCamera.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/vehicle/Vehicle.h"

namespace rockhaul::vehicle {
namespace {

// A target that jumps further than this in a frame was placed, not driven: no easing across.
constexpr float kTeleport = 30.0f;

float Yaw(const glm::vec3& forward) {
  return std::atan2(forward.x, forward.z);
}

float WrapAngle(float a) {
  while (a > glm::pi<float>()) a -= glm::two_pi<float>();
  while (a < -glm::pi<float>()) a += glm::two_pi<float>();
  return a;
}

// The middle of the machine and everything shown on it, and how far its parts reach: the
// crane's boom and the excavator's arm pull the view toward them as they swing.
glm::vec3 Focus(const rh::GameObject& vehicle, float& reach) {
  glm::mat4 root = vehicle.transform().worldMatrix();
  glm::vec3 origin(root[3]);
  glm::vec3 sum = origin;
  int n = 1;
  reach = 0.0f;
  // World matrices are carried down the walk; asking each part for its position would climb
  // to the root again for every one.
  std::vector<std::pair<const rh::GameObject*, glm::mat4>> open = {{&vehicle, root}};
  while (!open.empty()) {
    auto [o, world] = open.back();
    open.pop_back();
    for (const auto& child : o->children()) {
      if (!child->activeSelf()) continue;
      glm::mat4 childWorld = world * child->transform().localMatrix();
      glm::vec3 p(childWorld[3]);
      sum += p;
      ++n;
      reach = std::max(reach, glm::distance(p, origin));
      open.emplace_back(child.get(), childWorld);
    }
  }
  return sum / static_cast<float>(n);
}

}  // namespace

void FollowCamera::OnEnable() {
  snap_ = true;
}

rh::GameObject* FollowCamera::FindTarget() {
  if (rh::GameObject* t = target.get(); t && t->activeInHierarchy()) return t;
  if (rh::GameObject* f = followed_.get();
      f && f->activeInHierarchy() && f->CompareTag("Player") && f->GetComponent<Vehicle>())
    return f;
  Vehicle* found = Vehicle::FindPlayer(engine());
  return found ? &found->gameObject() : nullptr;
}

bool FollowCamera::Orbits(const rh::GameObject& o) const {
  for (const auto& r : orbitFor)
    if (r.get() == &o) return true;
  return false;
}

void FollowCamera::Update() {
  LateFollow(static_cast<float>(engine().time().deltaTime()));
}

void FollowCamera::LateFollow(float dt) {
  rh::GameObject* t = FindTarget();
  if (t != followed_.get()) snap_ = true;
  followed_ = t;
  if (!t) return;
  const rh::Transform& vt = t->transform();
  glm::vec3 forward = vt.forward();
  forward.y = 0.0f;
  float vehicleYaw = glm::length(forward) > 1e-4f ? Yaw(forward) : heading_;

  bool orbit = Orbits(*t);
  float reach = 0.0f;
  glm::vec3 look;
  float back = distance, up = height, offAngle = 0.0f;
  if (orbit) {
    glm::vec3 focus = Focus(*t, reach);
    look = focus + glm::vec3(0.0f, lookHeight, 0.0f);
    back = orbitDistance + reach;
    up = orbitHeight + reach * 0.3f;
    offAngle = glm::radians(orbitAngle);
  } else {
    look = vt.position() + glm::vec3(0.0f, lookHeight, 0.0f) + glm::normalize(forward) * lookAhead;
  }

  glm::vec3 here = transform().position();
  if (!snap_ && glm::distance(here, look) > kTeleport + back + up) snap_ = true;
  if (snap_) {
    heading_ = vehicleYaw;
  } else {
    // Lagging behind the vehicle's heading swings the camera out of a curve's inside.
    float k = 1.0f - std::exp(-headingSmoothing * dt);
    heading_ = WrapAngle(heading_ + WrapAngle(vehicleYaw - heading_) * k);
  }
  float yaw = heading_ - offAngle;
  glm::vec3 behind(-std::sin(yaw), 0.0f, -std::cos(yaw));
  glm::vec3 wanted = look + behind * back + glm::vec3(0.0f, up, 0.0f);
  glm::vec3 pos = wanted;
  if (!snap_) pos = glm::mix(here, wanted, 1.0f - std::exp(-positionSmoothing * dt));
  snap_ = false;
  transform().setPosition(pos);
  transform().LookAt(look);
}

void FollowCamera::Describe(rh::ClassBuilder<FollowCamera>& c) {
  c.field("target", &FollowCamera::target)
      .field("distance", &FollowCamera::distance)
      .field("height", &FollowCamera::height)
      .field("lookHeight", &FollowCamera::lookHeight)
      .field("lookAhead", &FollowCamera::lookAhead)
      .field("positionSmoothing", &FollowCamera::positionSmoothing)
      .field("headingSmoothing", &FollowCamera::headingSmoothing)
      .field("orbitFor", &FollowCamera::orbitFor)
      .field("orbitDistance", &FollowCamera::orbitDistance)
      .field("orbitHeight", &FollowCamera::orbitHeight)
      .field("orbitAngle", &FollowCamera::orbitAngle);
}

}  // namespace rockhaul::vehicle
