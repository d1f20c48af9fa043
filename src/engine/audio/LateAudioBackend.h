#pragma once
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"

namespace rh {

// What opening a sound device gave: a backend, or none and the reason.
struct AudioOpening {
  std::unique_ptr<AudioBackend> backend;
  std::string error;
};

// Stands in for a backend that another thread is still opening (probing sound servers and
// synthesising clips can take longer than drawing the first frames), and forwards to it once
// it is there. Until then a loop is remembered and starts when the device arrives; a one-shot
// is dropped, since a sound heard late is worse than none. Without a device it keeps going as
// the null backend. Voice ids stay its own throughout, so a source that asked early still
// reaches its voice.
class LateAudioBackend : public AudioBackend {
 public:
  explicit LateAudioBackend(std::future<AudioOpening> pending);

  // Takes the opened backend if it is ready; returns true the one time that happens. The
  // opening's error, if any, is then in `error`.
  bool Poll(std::string* error = nullptr);
  bool settled() const { return inner_ != nullptr; }

  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  // A tunable loop asked for early starts with the last volume and pitch it was tuned to.
  int PlayVoice(const std::string& clip, const VoiceStart& start) override;
  void Tune(int voice, float volume, float pitch) override;
  void SetMasterVolume(float volume) override;

 private:
  void Settle(AudioOpening opening, std::string* error);

  struct EarlyLoop {
    std::string clip;
    float volume = 1.0f;
    int inner = -1;                   // its voice in the opened backend
    std::optional<VoiceStart> tuned;  // set for a tunable voice
  };
  int Remember(EarlyLoop loop);
  int Late(int innerVoice) const;  // the opened backend's voice as one of ours
  std::future<AudioOpening> pending_;
  std::unique_ptr<AudioBackend> inner_;
  std::map<int, EarlyLoop> early_;  // loops asked for before the device was there
  int nextEarly_ = 0;
  // Ids from `firstLate_` up are the opened backend's own, shifted past the early ones.
  int firstLate_ = 0;
  float masterVolume_ = 1.0f;
};

}  // namespace rh
