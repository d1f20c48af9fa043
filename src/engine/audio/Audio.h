#pragma once
#include <memory>
#include <string>
#include <unordered_set>

namespace rh {

// How a tunable voice starts: pitch 1 plays the clip as made, 2 an octave up; it sounds
// `delay` seconds after it is asked for.
struct VoiceStart {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  float delay = 0.0f;
};

// Where sounds go. The null backend only keeps track of what plays; the desktop build plugs
// in an SDL one.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Returns a voice id (>= 0), or -1 when nothing plays.
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // A voice whose volume and pitch may change while it sounds (Tune). A backend that cannot
  // bend a clip plays it as Play does: at once, as made.
  virtual int PlayVoice(const std::string& clip, const VoiceStart& start) {
    return Play(clip, start.volume, start.loop);
  }
  virtual void Tune(int /*voice*/, float /*volume*/, float /*pitch*/) {}
  // The listener volume, 0..1, applied to every voice.
  virtual void SetMasterVolume(float volume) = 0;
};

// Keeps voices as ids with a playing flag. It has no clock, so a voice that does not loop
// counts as playing until it is stopped; headless runs never hear a clip end.
class NullAudioBackend : public AudioBackend {
 public:
  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }

  float masterVolume() const { return masterVolume_; }
  size_t playingCount() const { return playing_.size(); }

 private:
  std::unordered_set<int> playing_;
  int nextVoice_ = 0;
  float masterVolume_ = 1.0f;
};

// Process-wide: one listener, one backend (the null one until the desktop build sets its own).
class Audio {
 public:
  static AudioBackend& Backend();
  static void SetBackend(std::unique_ptr<AudioBackend> backend);  // null: back to the null one
  // The global listener volume (0 mutes everything).
  static float ListenerVolume();
  static void SetListenerVolume(float volume);
  // The player's volume setting (0..1), kept apart from the listener's so that switching the
  // sound off and on again comes back at the chosen level; the backend hears their product.
  static float PlayerVolume();
  static void SetPlayerVolume(float volume);
};

}  // namespace rh
