#pragma once

namespace rh {
class LateAudioBackend;
}

namespace rockhaul {

// The sound device for as long as the run lives; without one the game plays on in silence.
// Probing for a device and synthesising the clips run on a thread of their own, so that the
// first frames do not wait for them; sounds asked for meanwhile follow the late backend's rules.
class DesktopAudio {
 public:
  DesktopAudio();
  ~DesktopAudio();
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

  // Once a frame: takes the device when it is open.
  void Poll();

 private:
  rh::LateAudioBackend* late_ = nullptr;
};

}  // namespace rockhaul
