#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rh {

// Animation

void Animation::Play(const std::string& clipName) {
  if (std::find(clips.begin(), clips.end(), clipName) == clips.end()) {
    Log::Write("Animation: '" + gameObject().path() + "' has no clip '" + clipName + "'");
    return;
  }
  playing_ = clipName;
}

void Animation::Stop() {
  playing_.clear();
}

void Animation::Start() {
  if (!playAutomatically.empty()) Play(playAutomatically);
}

void Animation::Describe(ClassBuilder<Animation>& c) {
  c.field("clips", &Animation::clips)
      .field("playAutomatically", &Animation::playAutomatically)
      .method("Play", &Animation::Play)
      .method("Stop", &Animation::Stop);
}

// Animator

void Animator::Describe(ClassBuilder<Animator>& c) {
  c.field("state", &Animator::state);
}

// ParticleEmitter

void ParticleEmitter::OnEnable() {
  startedAt_ = engine().time().time();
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
