#pragma once
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// Particles for explosions, fire and sparkles: a burst when enabled, or a steady loop.
class ParticleEmitter : public Component {
 public:
  static constexpr std::string_view kName = "ParticleEmitter";
  std::string effect = "sparkle";  // "explosion", "fire", "sparkle", "smoke"
  bool loop = false;
  int burstCount = 40;
  float rate = 30.0f;  // per second when looping
  float lifetime = 1.2f;
  float speed = 4.0f;
  float size = 0.3f;
  glm::vec4 colour{1.0f, 0.6f, 0.1f, 1.0f};

  // One live particle, in world space.
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    // Its colour and size now, from the effect's curves over its life.
    glm::vec4 colour{1.0f};
    float size = 0.0f;
  };
  // More than this many at once are not spawned: a stuck rate cannot eat the frame.
  static constexpr size_t kMaxParticles = 2000;

  void OnEnable() override;
  void OnDisable() override;
  // Steps the particles by the scaled frame time, so a paused game freezes them.
  void Update() override;
  // Seconds since the emitter was last switched on (the renderer animates from it).
  double age() const;
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the simulation by `seconds` from the emitter's current place (Update's step).
  void Simulate(float seconds);

  static void Describe(ClassBuilder<ParticleEmitter>& c);

 private:
  void Spawn(const glm::vec3& origin);
  float Uniform(float lo, float hi);

  double startedAt_ = 0.0;
  std::vector<Particle> particles_;
  bool burstPending_ = false;
  float spawnCredit_ = 0.0f;
  // Its own generator: the look of smoke must not shift the game's random draws.
  std::minstd_rand random_{20240611u};
};

}  // namespace rh
