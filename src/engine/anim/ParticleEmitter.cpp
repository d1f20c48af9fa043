#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rh {

namespace {

// How an effect moves and is drawn.
struct Motion {
  glm::vec3 gravity;
  float drag;
  bool glows;
  bool solid;
  // Starts heading up in a narrow cone rather than in any direction.
  bool rises;
  // Starts in the upper half only (thrown off the ground).
  bool thrown;
};

// The effect names, told apart once a step rather than once a particle.
enum class Look {
  Explosion,
  Sparkle,
  Fire,
  Flash,
  Spark,
  Debris,
  Chunks,
  Dust,
  Splash,
  Smoke,
  Other
};

Look LookOf(const std::string& effect) {
  static constexpr std::pair<std::string_view, Look> kNames[] = {
      {"explosion", Look::Explosion}, {"sparkle", Look::Sparkle}, {"fire", Look::Fire},
      {"flash", Look::Flash},         {"spark", Look::Spark},     {"debris", Look::Debris},
      {"chunks", Look::Chunks},       {"dust", Look::Dust},       {"splash", Look::Splash},
      {"smoke", Look::Smoke},
  };
  for (const auto& [name, look] : kNames)
    if (effect == name) return look;
  return Look::Other;
}

Motion MotionOf(Look look) {
  switch (look) {
    case Look::Explosion:
      return {{0.0f, -6.0f, 0.0f}, 1.5f, true, false, false, false};
    case Look::Sparkle:
      return {{0.0f, -1.5f, 0.0f}, 0.5f, true, false, false, false};
    case Look::Fire:
      return {{0.0f, 2.0f, 0.0f}, 0.5f, true, false, true, false};
    case Look::Flash:
      return {{0.0f, 0.0f, 0.0f}, 4.0f, true, false, false, false};
    case Look::Spark:
      return {{0.0f, -9.8f, 0.0f}, 0.4f, true, false, false, true};
    case Look::Debris:
      return {{0.0f, -9.8f, 0.0f}, 0.2f, false, true, false, true};
    case Look::Chunks:
      return {{0.0f, -9.8f, 0.0f}, 0.1f, false, true, false, false};
    case Look::Dust:
      return {{0.0f, 0.4f, 0.0f}, 1.5f, false, false, false, true};
    case Look::Splash:
      return {{0.0f, -9.8f, 0.0f}, 0.3f, false, false, true, false};
    case Look::Smoke:
      return {{0.0f, 0.6f, 0.0f}, 0.5f, false, false, true, false};
    case Look::Other:
      break;
  }
  // Smoke's motion, drawn glowing: what an unknown name always looked like.
  return {{0.0f, 0.6f, 0.0f}, 0.5f, true, false, true, false};
}

// Colour and size over a particle's life t in 0..1.
void Shade(Look look, const glm::vec4& base, float baseSize, float t,
           ParticleEmitter::Particle& p) {
  float fade = 1.0f - t;
  if (look == Look::Explosion) {
    // White-hot, then the emitter's colour, then dark and gone.
    glm::vec3 hot =
        glm::mix(glm::vec3(1.0f, 0.95f, 0.8f), glm::vec3(base), std::min(t * 3.0f, 1.0f));
    p.colour = glm::vec4(hot * (1.0f - 0.6f * t), base.a * fade);
    p.size = baseSize * (0.6f + 1.2f * t);
  } else if (look == Look::Fire) {
    p.colour =
        glm::vec4(glm::mix(glm::vec3(base), glm::vec3(0.8f, 0.15f, 0.02f), t), base.a * fade);
    p.size = baseSize * (1.0f - 0.7f * t);
  } else if (look == Look::Sparkle) {
    float twinkle = 0.6f + 0.4f * std::sin(p.age * 25.0f + p.lifetime * 13.0f);
    p.colour = glm::vec4(glm::vec3(base) * twinkle + 0.2f, base.a * fade);
    p.size = baseSize * fade;
  } else if (look == Look::Flash) {
    // Swells at once and dies fast: a blink of light, not a ball.
    p.colour = glm::vec4(glm::vec3(base), base.a * fade * fade);
    p.size = baseSize * (0.5f + 1.5f * std::sqrt(t));
  } else if (look == Look::Spark) {
    p.colour = glm::vec4(glm::mix(glm::vec3(1.0f, 0.95f, 0.7f), glm::vec3(base), t), base.a * fade);
    p.size = baseSize * (1.0f - 0.5f * t);
  } else if (look == Look::Debris || look == Look::Chunks) {
    // Whole until late in its life, then fading out where it lies.
    p.colour = glm::vec4(glm::vec3(base), base.a * std::clamp(fade * 3.0f, 0.0f, 1.0f));
    p.size = baseSize;
  } else if (look == Look::Dust) {
    p.colour = glm::vec4(glm::vec3(base), base.a * 0.55f * fade * std::min(0.3f + t * 8.0f, 1.0f));
    p.size = baseSize * (1.0f + 2.5f * t);
  } else if (look == Look::Splash) {
    p.colour = glm::vec4(glm::vec3(base), base.a * fade);
    p.size = baseSize * (1.0f + 1.5f * t);
  } else {
    p.colour = glm::vec4(glm::vec3(base) * 0.5f + 0.25f, base.a * 0.6f * fade);
    p.size = baseSize * (1.0f + 2.0f * t);
  }
}

}  // namespace

ParticleEmitter::~ParticleEmitter() {
  Clear();
}

void ParticleEmitter::OnEnable() {
  startedAt_ = engine().time().time();
  Clear();
  burstPending_ = playOnEnable;
  sinceEnabled_ = 0.0f;
  spawnCredit_ = 0.0f;
  streamCredit_ = 0.0f;
}

void ParticleEmitter::OnDisable() {
  Clear();
  burstPending_ = false;
}

void ParticleEmitter::Update() {
  Simulate(static_cast<float>(engine().time().deltaTime()));
}

void ParticleEmitter::Clear() {
  liveTotal_ -= particles_.size();
  particles_.clear();
}

float ParticleEmitter::Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(random_);
}

bool ParticleEmitter::glows() const {
  return MotionOf(LookOf(effect)).glows;
}

bool ParticleEmitter::solid() const {
  return MotionOf(LookOf(effect)).solid;
}

void ParticleEmitter::Spawn(const glm::vec3& origin) {
  const size_t own = std::min(static_cast<size_t>(std::max(maxParticles, 0)), kMaxParticles);
  if (particles_.size() >= own || liveTotal_ >= kTotalBudget) return;
  const Look look = LookOf(effect);
  const Motion motion = MotionOf(look);
  Particle p;
  // A direction on the unit sphere, shaped by the effect.
  float z = Uniform(-1.0f, 1.0f), a = Uniform(0.0f, 6.2831853f);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  glm::vec3 dir{r * std::cos(a), z, r * std::sin(a)};
  p.position = origin;
  if (motion.rises) {
    dir = glm::vec3(dir.x * 0.25f, 1.0f, dir.z * 0.25f);
    p.position += glm::vec3(Uniform(-1.0f, 1.0f), 0.0f, Uniform(-1.0f, 1.0f)) * size;
  } else if (motion.thrown) {
    dir.y = std::abs(dir.y) + 0.3f;
  }
  if (spread != glm::vec3(0.0f))
    p.position +=
        glm::vec3(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f)) * spread;
  p.velocity = dir * speed * Uniform(0.4f, 1.0f);
  p.lifetime = std::max(lifetime, 0.01f) * Uniform(0.6f, 1.0f);
  if (motion.solid) {
    p.angle = Uniform(0.0f, 6.2831853f);
    p.spin = Uniform(-6.0f, 6.0f);
  }
  Shade(look, colour, size * (motion.solid ? Uniform(0.5f, 1.0f) : 1.0f), 0.0f, p);
  particles_.push_back(p);
  ++liveTotal_;
}

void ParticleEmitter::Burst(const glm::vec3& at, int count) {
  for (int i = 0; i < count; ++i) Spawn(at);
}

void ParticleEmitter::Play() {
  Burst(transform().position(), burstCount);
}

void ParticleEmitter::Stream(const glm::vec3& at, float perSecond, float seconds) {
  streamCredit_ += std::max(perSecond, 0.0f) * std::max(seconds, 0.0f);
  for (; streamCredit_ >= 1.0f; streamCredit_ -= 1.0f) Spawn(at);
}

void ParticleEmitter::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  const Look look = LookOf(effect);
  const Motion motion = MotionOf(look);
  const float keep = std::exp(-motion.drag * seconds);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += motion.gravity * seconds;
    p.velocity *= keep;
    p.position += p.velocity * seconds;
    p.angle += p.spin * seconds;
  }
  liveTotal_ -= std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  const glm::vec3 origin = transform().position();
  sinceEnabled_ += seconds;
  // The burst goes off on the first step past its delay, with the fields as they are then.
  if (burstPending_ && !loop && sinceEnabled_ >= delay) {
    Burst(origin, burstCount);
    burstPending_ = false;
  }
  if (loop) {
    burstPending_ = false;
    spawnCredit_ += std::max(rate, 0.0f) * seconds;
    for (; spawnCredit_ >= 1.0f; spawnCredit_ -= 1.0f) Spawn(origin);
  }
  for (Particle& p : particles_) {
    // A solid chip keeps the size it was given; the others follow their curve.
    const float baseSize = motion.solid ? p.size : size;
    Shade(look, colour, baseSize, p.age / p.lifetime, p);
  }
}

double ParticleEmitter::age() const {
  return engine().time().time() - startedAt_;
}

Effect& EffectOn(GameObject& object, std::string_view effect) {
  for (const auto& c : object.components())
    if (auto* e = dynamic_cast<Effect*>(c.get()); e && e->effect == effect) return *e;
  // Set up before it is added: adding switches it on, and it must not burst then.
  auto e = std::make_unique<Effect>();
  e->effect = std::string(effect);
  e->playOnEnable = false;
  return static_cast<Effect&>(object.AddComponent(std::move(e)));
}

}  // namespace rh
