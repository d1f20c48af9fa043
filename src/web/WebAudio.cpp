/*
 * Installs a late audio backend that waits on a future, which Unlock fulfils with the opened SDL
 * device or its error.
 */
#include "web/WebAudio.h"

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace rockhaul {

WebAudio::WebAudio() {
  auto late = std::make_unique<rh::LateAudioBackend>(opening_.get_future());
  // Ownership moves to Audio below; this plain pointer stays for Poll.
  late_ = late.get();
  rh::Audio::SetBackend(std::move(late));
}

WebAudio::~WebAudio() {
  rh::Audio::SetBackend(nullptr);
}

void WebAudio::Unlock() {
  // A promise takes a value only once, so a second set_value would be an error.
  if (unlocked_) return;
  unlocked_ = true;
  rh::AudioOpening opening;
  opening.backend = rh::SdlAudioBackend::Open(opening.error);
  opening_.set_value(std::move(opening));
}

void WebAudio::Poll() {
  std::string error;
  if (late_->Poll(&error) && !error.empty())
    rh::Log::Write("audio: " + error + "; the game runs silent");
}

}  // namespace rockhaul
