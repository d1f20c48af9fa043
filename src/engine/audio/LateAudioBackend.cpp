/*
 * Bridges the time until a backend arrives through a future. Play, PlayVoice and Stop first call
 * Poll, which hands a ready result to Settle; until then loops wait in early_ under ids counted
 * from 0. Settle starts the waiting loops and fixes firstLate_, the border between two id ranges:
 * lower ids are looked up in early_, the others are the inner backend's ids plus firstLate_.
 */
#include "engine/audio/LateAudioBackend.h"

#include <chrono>
#include <climits>

namespace rh {

LateAudioBackend::LateAudioBackend(std::future<AudioOpening> pending)
    : pending_(std::move(pending)) {}

bool LateAudioBackend::Poll(std::string* error) {
  if (inner_ || !pending_.valid()) return false;
  // A zero wait only asks for the state, so a caller is not held up while the device opens.
  if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  Settle(pending_.get(), error);
  return true;
}

void LateAudioBackend::Settle(AudioOpening opening, std::string* error) {
  if (error) *error = opening.error;
  inner_ = opening.backend ? std::move(opening.backend) : std::make_unique<NullAudioBackend>();
  // Set before the loops start, so that they begin at the last level asked for.
  inner_->SetMasterVolume(masterVolume_);
  for (auto& [id, loop] : early_)
    loop.inner = loop.tuned ? inner_->PlayVoice(loop.clip, *loop.tuned)
                            : inner_->Play(loop.clip, loop.volume, true);
  // After early ids 0 to 2 this is 3, so inner voice 0 is handed out as 3 and cannot be mistaken
  // for an early loop.
  firstLate_ = nextEarly_;
}

int LateAudioBackend::Play(const std::string& clip, float volume, bool loop) {
  Poll();
  if (inner_) return Late(inner_->Play(clip, volume, loop));
  if (!loop) return -1;
  return Remember(EarlyLoop{clip, volume, -1, std::nullopt});
}

int LateAudioBackend::Late(int innerVoice) const {
  // A failed start stays -1 instead of being shifted into a valid id, and the upper bound keeps
  // the sum from overflowing int.
  if (innerVoice < 0 || innerVoice > INT_MAX - firstLate_) return -1;
  return innerVoice + firstLate_;
}

int LateAudioBackend::Remember(EarlyLoop loop) {
  int id = nextEarly_++;
  early_[id] = std::move(loop);
  return id;
}

int LateAudioBackend::PlayVoice(const std::string& clip, const VoiceStart& start) {
  Poll();
  if (inner_) return Late(inner_->PlayVoice(clip, start));
  if (!start.loop) return -1;
  return Remember(EarlyLoop{clip, start.volume, -1, start});
}

void LateAudioBackend::Tune(int voice, float volume, float pitch) {
  if (voice < 0) return;
  if (voice < firstLate_ || !inner_) {
    auto it = early_.find(voice);
    if (it == early_.end() || !it->second.tuned) return;
    // Stored even before there is a device, because Settle starts the loop from these values.
    it->second.tuned->volume = volume;
    it->second.tuned->pitch = pitch;
    if (inner_ && it->second.inner >= 0) inner_->Tune(it->second.inner, volume, pitch);
    return;
  }
  inner_->Tune(voice - firstLate_, volume, pitch);
}

void LateAudioBackend::Stop(int voice) {
  Poll();
  if (voice < 0) return;
  if (voice < firstLate_ || !inner_) {
    auto it = early_.find(voice);
    if (it == early_.end()) return;
    if (inner_ && it->second.inner >= 0) inner_->Stop(it->second.inner);
    // Erasing a loop before the device arrives also keeps Settle from starting it.
    early_.erase(it);
    return;
  }
  inner_->Stop(voice - firstLate_);
}

bool LateAudioBackend::IsPlaying(int voice) const {
  if (voice < 0) return false;
  if (voice < firstLate_ || !inner_) {
    auto it = early_.find(voice);
    if (it == early_.end()) return false;
    // Before the device is there a loop counts as playing, as with the null backend.
    return !inner_ || (it->second.inner >= 0 && inner_->IsPlaying(it->second.inner));
  }
  return inner_->IsPlaying(voice - firstLate_);
}

void LateAudioBackend::SetMasterVolume(float volume) {
  masterVolume_ = volume;
  if (inner_) inner_->SetMasterVolume(volume);
}

}  // namespace rh
