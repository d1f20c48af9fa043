/*
 * Opens the sound device on a thread of its own behind a late backend that is installed at once;
 * Poll, on the caller's thread, asks it for the outcome and logs a failure.
 */
#include "desktop/DesktopAudio.h"

#include <future>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/LateAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace rockhaul {

DesktopAudio::DesktopAudio() {
  auto late = std::make_unique<rh::LateAudioBackend>(std::async(std::launch::async, [] {
    rh::AudioOpening opening;
    opening.backend = rh::SdlAudioBackend::Open(opening.error);
    return opening;
  }));
  // Audio takes ownership on the next line, so this plain pointer is Poll's way back.
  late_ = late.get();
  rh::Audio::SetBackend(std::move(late));
}

DesktopAudio::~DesktopAudio() {
  rh::Audio::SetBackend(nullptr);
}

void DesktopAudio::Poll() {
  std::string error;
  if (late_->Poll(&error) && !error.empty())
    rh::Log::Notice("audio: " + error + "; the game runs silent");
}

}  // namespace rockhaul
