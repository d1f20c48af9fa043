#pragma once
#include <future>

#include "engine/audio/LateAudioBackend.h"

namespace rockhaul {

// The sound device of the page. Browsers let a page make sound only from a user's gesture, so
// the device is opened on the first tap (on the main thread: the page has no other), and until
// then the game's sounds follow the late backend's rules: loops wait, one-shots are dropped.
class WebAudio {
 public:
  WebAudio();
  ~WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // Opens the device and synthesises the clips; the first call does, later ones do nothing.
  void Unlock();
  // Once a frame: takes the device when it is open.
  void Poll();

 private:
  std::promise<rh::AudioOpening> opening_;
  rh::LateAudioBackend* late_ = nullptr;
  bool unlocked_ = false;
};

}  // namespace rockhaul
