#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// Plays named clips (the clips are synthesised by the audio backend). Starting a clip writes
// "sound OBJECT CLIP" to the engine trace.
class AudioSource : public Component {
 public:
  static constexpr std::string_view kName = "AudioSource";
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  // Starts `clip`, replacing what this source played. Nothing starts while the source is
  // disabled or its object hidden, or when the clip is empty.
  void Play();
  void Stop();
  // Plays a clip at volume * volumeScale over whatever already plays; it cannot be stopped.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
  // Asks the backend (the null backend: until stopped, for clips that do not loop too).
  bool isPlaying() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(ClassBuilder<AudioSource>& c);

 private:
  void TraceStart(const std::string& started) const;

  int voice_ = -1;
};

}  // namespace rh
