#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Audio.h"

namespace rh {

// Voices whose pitch and volume change while they sound: a clip read at `pitch` times its own
// rate, so an engine note rises with the revs, and started `delay` seconds late, so a far blast
// is heard after it is seen. The device's thread mixes while the game's thread tunes, hence the
// lock.
class VoiceMixer {
 public:
  explicit VoiceMixer(int sampleRate) : sampleRate_(sampleRate) {}

  // The clip's mono samples are shared, not copied. -1 for an empty clip or when every voice
  // is taken.
  int Start(std::shared_ptr<const std::vector<float>> clip, const VoiceStart& start);
  void Tune(int voice, float volume, float pitch);
  void Stop(int voice);
  // Until stopped or, for a voice that does not loop, played out (a waiting voice plays).
  bool IsPlaying(int voice) const;
  void SetMasterVolume(float volume);

  // Adds the voices to `frames` frames of interleaved 16-bit samples.
  void MixInto(int16_t* stream, int frames, int channels);

  static constexpr size_t kMaxVoices = 16;

 private:
  struct Voice {
    int id = -1;
    std::shared_ptr<const std::vector<float>> clip;
    double position = 0.0;  // in the clip's samples
    int64_t wait = 0;       // frames before it sounds
    float pitch = 1.0f;
    float volume = 1.0f;
    float gain = -1.0f;  // the volume heard, gliding to `volume`; unset until it sounds
    bool loop = false;
  };
  float Next(Voice& v);
  Voice* Find(int voice);

  int sampleRate_;
  mutable std::mutex lock_;
  std::vector<Voice> voices_;
  int nextVoice_ = 0;
  float master_ = 1.0f;
};

}  // namespace rh
