#pragma once
#include <memory>
#include <string>

namespace rh {

// Where sounds go. The null backend only keeps track of what plays; the desktop build plugs
// in an SDL one.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Returns a voice id (>= 0), or -1 when nothing plays.
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // The listener volume, 0..1, applied to every voice.
  virtual void SetMasterVolume(float volume) = 0;
};

class Audio {
 public:
  static AudioBackend& Backend();
  static void SetBackend(std::unique_ptr<AudioBackend> backend);  // null: back to the null one
  // The global listener volume (0 mutes everything).
  static float ListenerVolume();
  static void SetListenerVolume(float volume);
};

}  // namespace rh
