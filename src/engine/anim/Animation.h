#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// Named animation clips; Play switches to one by name and records it, for the renderer to
// animate; unknown names are logged.
class Animation : public Component {
 public:
  std::vector<std::string> clips;
  std::string playAutomatically;

  // Switches to a clip of `clips`; an unknown name writes one log line and changes nothing.
  void Play(const std::string& clipName);
  void Stop();
  const std::string& playing() const { return playing_; }
  bool isPlaying() const { return !playing_.empty(); }

  void Start() override;

  static void Describe(ClassBuilder<Animation>& c);

 private:
  std::string playing_;
};

// An animation state machine stand-in: the game only switches it on and off.
class Animator : public Component {
 public:
  std::string state;
  static void Describe(ClassBuilder<Animator>& c);
};

// Particles for explosions, fire and sparkles: a burst when enabled, or a steady loop.
class ParticleEmitter : public Component {
 public:
  std::string effect = "sparkle";  // "explosion", "fire", "sparkle", "smoke"
  bool loop = false;
  int burstCount = 40;
  float rate = 30.0f;  // per second when looping
  float lifetime = 1.2f;
  float speed = 4.0f;
  float size = 0.3f;
  glm::vec4 colour{1.0f, 0.6f, 0.1f, 1.0f};

  void OnEnable() override;
  // Seconds since the emitter was last switched on (the renderer animates from it).
  double age() const;

  static void Describe(ClassBuilder<ParticleEmitter>& c);

 private:
  double startedAt_ = 0.0;
};

}  // namespace rh
