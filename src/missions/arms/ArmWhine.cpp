#include "missions/arms/ArmWhine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace rockhaul {

namespace {

// Joints turning this many degrees a second work the pump flat out.
constexpr float kFullRate = 90.0f;
// Seconds the whine takes to die away from flat out.
constexpr float kFade = 0.25f;

}  // namespace

ArmWhine::~ArmWhine() {
  if (voice_ >= 0) rh::Audio::Backend().Stop(voice_);
}

void ArmWhine::Moved(size_t joint, float degrees) {
  if (joint >= kJoints) return;
  if (angles_[joint]) turned_ += std::abs(degrees - *angles_[joint]);
  angles_[joint] = degrees;
}

void ArmWhine::Update(double seconds) {
  if (seconds <= 0.0) return;  // paused: the whine holds until the game runs on
  const auto dt = static_cast<float>(seconds);
  const float target = std::clamp(turned_ / dt / kFullRate, 0.0f, 1.0f);
  turned_ = 0.0f;
  level_ = target >= level_ ? target : std::max(target, level_ - dt / kFade);
  rh::AudioBackend& audio = rh::Audio::Backend();
  if (level_ <= 0.0f) {
    if (voice_ >= 0) audio.Stop(voice_);
    voice_ = -1;
    return;
  }
  const float volume = 0.25f + 0.45f * level_, pitch = 0.8f + 0.5f * level_;
  if (voice_ < 0)
    voice_ = audio.PlayVoice("hydraulic", {.volume = volume, .pitch = pitch, .loop = true});
  else
    audio.Tune(voice_, volume, pitch);
}

}  // namespace rockhaul
