#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// Plays named clips (the clips are synthesised by the audio backend). Starting a clip writes
// "sound OBJECT CLIP" to the engine trace.
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
  bool isPlaying() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(ClassBuilder<AudioSource>& c);

 private:
  int voice_ = -1;
};

}  // namespace rh
