#pragma once
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// Particles for explosions, fire and sparkles: a burst when enabled, or a steady loop. Code
// can also burst or stream them at any point (dust under a wheel, a splash where it lands).
class ParticleEmitter : public Component {
 public:
  static constexpr std::string_view kName = "ParticleEmitter";
  // "explosion", "fire", "sparkle", "smoke", "flash", "spark", "debris", "chunks", "dust",
  // "splash"
  std::string effect = "sparkle";
  bool loop = false;
  int burstCount = 40;
  float rate = 30.0f;  // per second when looping
  float lifetime = 1.2f;
  float speed = 4.0f;
  float size = 0.3f;
  glm::vec4 colour{1.0f, 0.6f, 0.1f, 1.0f};
  // Seconds of scaled time from switching on to the burst, so layers of one blast can follow
  // each other (flash, then fireball, then smoke).
  float delay = 0.0f;
  // Off: switching on bursts nothing; only Burst and Stream spawn.
  bool playOnEnable = true;
  // Half sizes of the box around the emitter that particles start in (a whole rock face).
  glm::vec3 spread{0.0f};
  // This emitter's share of the particle budget.
  int maxParticles = 2000;
  // While this emitter is on, its object's mesh is not drawn: the particles are its look.
  bool replacesMesh = false;

  // One live particle, in world space.
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    // Its colour and size now, from the effect's curves over its life.
    glm::vec4 colour{1.0f};
    float size = 0.0f;
    // Turn of a solid chip about the view axis, and how fast it tumbles (radians a second).
    float angle = 0.0f;
    float spin = 0.0f;
  };
  // More than this many at once are not spawned: a stuck rate cannot eat the frame.
  static constexpr size_t kMaxParticles = 2000;
  // Live particles of all emitters together; past it, no emitter spawns more.
  static constexpr size_t kTotalBudget = 6000;

  ParticleEmitter() = default;
  ~ParticleEmitter() override;

  void OnEnable() override;
  void OnDisable() override;
  // Steps the particles by the scaled frame time, so a paused game freezes them.
  void Update() override;
  // Seconds since the emitter was last switched on (the renderer animates from it).
  double age() const;
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the simulation by `seconds` from the emitter's current place (Update's step).
  void Simulate(float seconds);
  // Spawns `count` particles at once around `at` (world space), within the budgets.
  void Burst(const glm::vec3& at, int count);
  // Bursts its count now, at the emitter: for effects that wait for their moment.
  void Play();
  // Spawns at `perSecond` from `at` over `seconds`, carrying fractions over to the next call.
  void Stream(const glm::vec3& at, float perSecond, float seconds);
  // Glowing effects add their light; the others blend over what is behind them.
  bool glows() const;
  // Drawn as hard tumbling chips (rock, debris) rather than soft blobs.
  bool solid() const;
  // Live particles of every emitter.
  static size_t liveTotal() { return liveTotal_; }

  template <class C>
  static void Describe(ClassBuilder<C>& c) {
    c.field("effect", &ParticleEmitter::effect)
        .field("loop", &ParticleEmitter::loop)
        .field("burstCount", &ParticleEmitter::burstCount)
        .field("rate", &ParticleEmitter::rate)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("size", &ParticleEmitter::size)
        .field("colour", &ParticleEmitter::colour)
        .field("delay", &ParticleEmitter::delay)
        .looksOnly()
        .field("playOnEnable", &ParticleEmitter::playOnEnable)
        .looksOnly()
        .field("spread", &ParticleEmitter::spread)
        .looksOnly()
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .looksOnly()
        .field("replacesMesh", &ParticleEmitter::replacesMesh)
        .looksOnly();
  }

 private:
  void Spawn(const glm::vec3& origin);
  void Clear();
  float Uniform(float lo, float hi);

  double startedAt_ = 0.0;
  std::vector<Particle> particles_;
  bool burstPending_ = false;
  float sinceEnabled_ = 0.0f;
  float spawnCredit_ = 0.0f;
  float streamCredit_ = 0.0f;
  // Its own generator: the look of smoke must not shift the game's random draws.
  std::minstd_rand random_{20240611u};
  static inline size_t liveTotal_ = 0;
};

// An emitter that is only a look: state hashes skip it, so effects added to a scene leave
// every trace as it was.
struct Effect : Named<ParticleEmitter, "Effect"> {
  static void Describe(ClassBuilder<Effect>& c) {
    ParticleEmitter::Describe(c);
    c.looksOnlyClass();
  }
};

// The effect of that name on the object; one is added, waiting to be played, when it has none.
Effect& EffectOn(GameObject& object, std::string_view effect);

}  // namespace rh
