#include "play/CrashLook.h"

#include "engine/anim/ParticleEmitter.h"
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

}  // namespace

void ShowCrash(rh::GameObject& machine, const rh::GameObject* water) {
  const glm::vec3 at = machine.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  rh::Effect& flash = rh::EffectOn(machine, "flash");
  Configure(flash, 2, 0.0f, 6.0f, 0.3f, {1.0f, 0.95f, 0.8f, 1.0f});
  flash.Burst(at, flash.burstCount);
  if (water) {
    // Where the machine meets the surface, not at the middle of the pond.
    glm::vec3 surface = at;
    surface.y = water->transform().position().y + 0.2f;
    rh::Effect& splash = rh::EffectOn(machine, "splash");
    Configure(splash, 70, 8.0f, 0.7f, 1.4f, {0.82f, 0.9f, 0.97f, 0.9f});
    splash.spread = {1.2f, 0.0f, 1.2f};
    splash.Burst(surface, splash.burstCount);
  } else {
    rh::Effect& sparks = rh::EffectOn(machine, "spark");
    Configure(sparks, 40, 9.0f, 0.18f, 0.8f, {1.0f, 0.6f, 0.15f, 1.0f});
    sparks.Burst(at, sparks.burstCount);
  }
  rh::CameraShake* shake = machine.GetComponent<rh::CameraShake>();
  if (!shake) shake = &machine.AddComponent<rh::CameraShake>();
  shake->Shake(0.6f, 0.35f);
}

}  // namespace rockhaul
