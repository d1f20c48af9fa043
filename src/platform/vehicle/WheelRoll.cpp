#include "platform/vehicle/WheelRoll.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "platform/vehicle/Vehicle.h"

namespace rockhaul::vehicle {

void WheelRoll::Update() {
  auto* mesh = gameObject().GetComponent<rh::MeshRenderer>();
  const Vehicle* vehicle = nullptr;
  for (rh::GameObject* o = gameObject().parent(); o && !vehicle; o = o->parent())
    vehicle = o->GetComponent<Vehicle>();
  if (!mesh || !vehicle) return;
  const float radius = std::max(mesh->size.x, mesh->size.z) / 2.0f;
  const auto dt = static_cast<float>(engine().time().deltaTime());
  if (radius > 0.0f)
    rolled = std::fmod(rolled + glm::degrees(vehicle->speed * dt / radius), 360.0f);

  // Rolling forward turns about the vehicle's x axis; steering about its up, as Bullet steers.
  const rh::Transform& body = vehicle->transform();
  const glm::vec3 at = glm::inverse(body.worldMatrix()) * glm::vec4(transform().position(), 1.0f);
  const float steer = at.z > 0.0f ? vehicle->steerAngle : 0.0f;
  const glm::quat inVehicle = glm::angleAxis(glm::radians(steer), glm::vec3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(rolled), glm::vec3(1, 0, 0));
  // The same turn, said in the wheel's own frame, where the renderer applies it.
  const glm::quat toWheel = glm::inverse(body.rotation()) * transform().rotation();
  mesh->turn = glm::normalize(glm::inverse(toWheel) * inVehicle * toWheel);
}

void WheelRoll::Describe(rh::ClassBuilder<WheelRoll>& c) {
  c.looksOnlyClass().field("rolled", &WheelRoll::rolled);
}

}  // namespace rockhaul::vehicle
