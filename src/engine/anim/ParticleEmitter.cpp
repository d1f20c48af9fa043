#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rh {

void ParticleEmitter::OnEnable() {
  startedAt_ = engine().time().time();
  particles_.clear();
  burstPending_ = true;
  spawnCredit_ = 0.0f;
}

void ParticleEmitter::OnDisable() {
  particles_.clear();
  burstPending_ = false;
}

void ParticleEmitter::Update() {
  Simulate(static_cast<float>(engine().time().deltaTime()));
}

float ParticleEmitter::Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(random_);
}

namespace {

glm::vec3 Gravity(const std::string& effect) {
  if (effect == "explosion") return {0.0f, -6.0f, 0.0f};
  if (effect == "sparkle") return {0.0f, -1.5f, 0.0f};
  if (effect == "fire") return {0.0f, 2.0f, 0.0f};  // hot air rises
  return {0.0f, 0.6f, 0.0f};                        // smoke drifts up
}

// Colour and size over a particle's life t in 0..1.
void Shade(const std::string& effect, const glm::vec4& base, float baseSize, float t,
           ParticleEmitter::Particle& p) {
  float fade = 1.0f - t;
  if (effect == "explosion") {
    // White-hot, then the emitter's colour, then dark and gone.
    glm::vec3 hot =
        glm::mix(glm::vec3(1.0f, 0.95f, 0.8f), glm::vec3(base), std::min(t * 3.0f, 1.0f));
    p.colour = glm::vec4(hot * (1.0f - 0.6f * t), base.a * fade);
    p.size = baseSize * (0.6f + 1.2f * t);
  } else if (effect == "fire") {
    p.colour =
        glm::vec4(glm::mix(glm::vec3(base), glm::vec3(0.8f, 0.15f, 0.02f), t), base.a * fade);
    p.size = baseSize * (1.0f - 0.7f * t);
  } else if (effect == "sparkle") {
    float twinkle = 0.6f + 0.4f * std::sin(p.age * 25.0f + p.lifetime * 13.0f);
    p.colour = glm::vec4(glm::vec3(base) * twinkle + 0.2f, base.a * fade);
    p.size = baseSize * fade;
  } else {
    p.colour = glm::vec4(glm::vec3(base) * 0.5f + 0.25f, base.a * 0.6f * fade);
    p.size = baseSize * (1.0f + 2.0f * t);
  }
}

}  // namespace

void ParticleEmitter::Spawn(const glm::vec3& origin) {
  if (particles_.size() >= kMaxParticles) return;
  Particle p;
  // A direction on the unit sphere, shaped by the effect.
  float z = Uniform(-1.0f, 1.0f), a = Uniform(0.0f, 6.2831853f);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  glm::vec3 dir{r * std::cos(a), z, r * std::sin(a)};
  if (effect == "fire" || effect == "smoke") {
    dir = glm::vec3(dir.x * 0.25f, 1.0f, dir.z * 0.25f);
    p.position = origin + glm::vec3(Uniform(-1.0f, 1.0f), 0.0f, Uniform(-1.0f, 1.0f)) * size;
  } else {
    p.position = origin;
  }
  p.velocity = dir * speed * Uniform(0.4f, 1.0f);
  p.lifetime = std::max(lifetime, 0.01f) * Uniform(0.6f, 1.0f);
  Shade(effect, colour, size, 0.0f, p);
  particles_.push_back(p);
}

void ParticleEmitter::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  const glm::vec3 gravity = Gravity(effect);
  const float drag = effect == "explosion" ? 1.5f : 0.5f;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.velocity *= std::exp(-drag * seconds);
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  const glm::vec3 origin = transform().position();
  // The burst goes off on the first step after switching on, with the fields as they are then.
  if (burstPending_ && !loop)
    for (int i = 0; i < burstCount; ++i) Spawn(origin);
  burstPending_ = false;
  if (loop) {
    spawnCredit_ += std::max(rate, 0.0f) * seconds;
    for (; spawnCredit_ >= 1.0f; spawnCredit_ -= 1.0f) Spawn(origin);
  }
  for (Particle& p : particles_) Shade(effect, colour, size, p.age / p.lifetime, p);
}

double ParticleEmitter::age() const {
  return engine().time().time() - startedAt_;
}

void ParticleEmitter::Describe(ClassBuilder<ParticleEmitter>& c) {
  c.field("effect", &ParticleEmitter::effect)
      .field("loop", &ParticleEmitter::loop)
      .field("burstCount", &ParticleEmitter::burstCount)
      .field("rate", &ParticleEmitter::rate)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("speed", &ParticleEmitter::speed)
      .field("size", &ParticleEmitter::size)
      .field("colour", &ParticleEmitter::colour);
}

}  // namespace rh
