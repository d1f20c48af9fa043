#include "play/CrashLook.h"

#include <algorithm>

#include "engine/anim/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/CameraShake.h"

namespace rockhaul {

namespace {

void Configure(rh::ParticleEmitter& e, int count, float speed, float size, float lifetime,
               const glm::vec4& colour) {
  e.burstCount = count;
  e.speed = speed;
  e.size = size;
  e.lifetime = lifetime;
  e.colour = colour;
  e.maxParticles = count * 2;
}

// Half the length of the machine's box along its forward axis, and where that box's middle is.
float NoseReach(const rh::GameObject& machine, glm::vec3& middle) {
  const auto* box = machine.GetComponent<rh::BoxCollider>();
  middle = machine.transform().TransformPoint(box ? box->center : glm::vec3(0.0f));
  return box ? box->size.z * 0.5f : 2.0f;
}

float RoofHeight(const rh::GameObject& machine) {
  glm::vec3 middle;
  NoseReach(machine, middle);
  const auto* box = machine.GetComponent<rh::BoxCollider>();
  return middle.y + (box ? box->size.y * 0.5f : 1.0f);
}

}  // namespace

glm::vec3 ImpactPoint(const rh::GameObject& machine, const rh::GameObject& obstacle) {
  glm::vec3 middle;
  const float reach = NoseReach(machine, middle);
  const glm::vec3 forward = machine.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 nose = middle + forward * reach;
  const auto* box = obstacle.GetComponent<rh::BoxCollider>();
  if (!box) return nose;
  // The nose clamped into the obstacle's box, in the box's own frame.
  const glm::mat4 world = obstacle.transform().worldMatrix();
  const glm::vec3 local(glm::inverse(world) * glm::vec4(nose, 1.0f));
  const glm::vec3 half = box->size * 0.5f;
  const glm::vec3 inside = glm::clamp(local, box->center - half, box->center + half);
  return glm::vec3(world * glm::vec4(inside, 1.0f));
}

void ShowCrash(rh::GameObject& machine, const rh::GameObject& obstacle, bool water) {
  glm::vec3 at = ImpactPoint(machine, obstacle);
  if (water) {
    // On the surface, where the nose goes in.
    at.y = obstacle.transform().position().y + 0.2f;
    rh::Effect& splash = rh::EffectOn(machine, "splash");
    Configure(splash, 150, 10.0f, 1.0f, 1.6f, {0.9f, 0.95f, 1.0f, 1.0f});
    splash.spread = {1.2f, 0.0f, 1.2f};
    splash.Burst(at, splash.burstCount);
  } else {
    // Just over the machine's roof: the obstacle's mesh often stands beyond its box, and would
    // hide a light lower down from the chase camera.
    at.y = std::max(at.y, RoofHeight(machine) + 0.3f);
    rh::Effect& flash = rh::EffectOn(machine, "flash");
    Configure(flash, 3, 0.0f, 7.0f, 0.45f, {1.0f, 0.95f, 0.8f, 1.0f});
    flash.Burst(at, flash.burstCount);
    rh::Effect& sparks = rh::EffectOn(machine, "spark");
    Configure(sparks, 60, 9.0f, 0.3f, 0.9f, {1.0f, 0.6f, 0.15f, 1.0f});
    sparks.Burst(at, sparks.burstCount);
  }
  rh::CameraShake* shake = machine.GetComponent<rh::CameraShake>();
  if (!shake) shake = &machine.AddComponent<rh::CameraShake>();
  shake->Shake(0.6f, 0.35f);
}

}  // namespace rockhaul
