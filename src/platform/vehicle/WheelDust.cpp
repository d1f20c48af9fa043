#include "platform/vehicle/WheelDust.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "platform/vehicle/Vehicle.h"

namespace rockhaul::vehicle {

namespace {

constexpr float kLookupEvery = 1.0f;

// The meshes without a surface that pave roads, streets and work pads, by their names.
bool NamedPaved(std::string_view name) {
  for (std::string_view word : {"Road", "Asphalt", "Street", "Pad", "Kerb", "Ramp"})
    if (name.find(word) != std::string_view::npos) return true;
  return false;
}

}  // namespace

void WheelDust::FindPavement() {
  paved_.clear();
  engine().ForEachObject([&](rh::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    const auto* mesh = o.GetComponent<rh::MeshRenderer>();
    // Paved where the surface says so; a mesh without one, by its name.
    if (!mesh || !(mesh->surface.empty() ? NamedPaved(o.name()) : mesh->surface == "asphalt"))
      return;
    const glm::mat4 world = o.transform().worldMatrix();
    if (std::abs(glm::determinant(glm::mat3(world))) < 1e-9f) return;
    // A little above the surface too: the wheel stands on it, not in it.
    paved_.push_back({glm::inverse(world), mesh->size * 0.5f + glm::vec3(0.0f, 1.0f, 0.0f)});
  });
}

bool WheelDust::OnPavement(const glm::vec3& point) const {
  for (const Paved& p : paved_) {
    const glm::vec3 local(p.toLocal * glm::vec4(point, 1.0f));
    if (std::abs(local.x) <= p.half.x && std::abs(local.y) <= p.half.y &&
        std::abs(local.z) <= p.half.z)
      return true;
  }
  return false;
}

void WheelDust::Update() {
  const auto dt = static_cast<float>(engine().time().deltaTime());
  const Vehicle* machine = gameObject().GetComponent<Vehicle>();
  if (dt <= 0.0f || !machine || !machine->isActiveAndEnabled()) return;
  const float speed = std::abs(machine->speed);
  if (speed < calm || machine->wheelsOnGround() == 0) return;
  sinceLookup_ += dt;
  if (sinceLookup_ >= kLookupEvery) {
    FindPavement();
    sinceLookup_ = 0.0f;
  }
  if (!dust_) {
    dust_ = &rh::EffectOn(gameObject(), "dust");
    // Big, pale puffs kicked well up: small ones the colour of the ground were lost under the
    // machine before the chase camera could see them.
    dust_->size = 1.5f;
    dust_->speed = 3.0f;
    dust_->lifetime = 1.8f;
    dust_->maxParticles = 600;
  }
  dust_->colour = colour;
  const float perWheel = std::min(speed * perSpeed, mostPerWheel);
  const glm::mat4 world = transform().worldMatrix();
  // From a little above where the tyre meets the ground, so that no puff starts half buried.
  const glm::vec3 down(0.0f, machine->suspensionRestLength + machine->wheelRadius * 0.6f, 0.0f);
  for (const glm::vec3& wheel : machine->wheelPositions) {
    const glm::vec3 ground(world * glm::vec4(wheel - down, 1.0f));
    if (!OnPavement(ground)) dust_->Stream(ground, perWheel, dt);
  }
}

void WheelDust::Describe(rh::ClassBuilder<WheelDust>& c) {
  c.field("colour", &WheelDust::colour)
      .field("perSpeed", &WheelDust::perSpeed)
      .field("mostPerWheel", &WheelDust::mostPerWheel)
      .field("calm", &WheelDust::calm)
      .looksOnlyClass();
}

}  // namespace rockhaul::vehicle
