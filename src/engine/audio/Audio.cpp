#include "engine/audio/Audio.h"

#include <algorithm>

namespace rh {

int NullAudioBackend::Play(const std::string& clip, float /*volume*/, bool /*loop*/) {
  if (clip.empty()) return -1;
  int voice = nextVoice_++;
  playing_.insert(voice);
  return voice;
}

void NullAudioBackend::Stop(int voice) {
  playing_.erase(voice);
}

bool NullAudioBackend::IsPlaying(int voice) const {
  return playing_.count(voice) > 0;
}

namespace {
struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  float listenerVolume = 1.0f;
  float playerVolume = 1.0f;
  void Apply() const { backend->SetMasterVolume(listenerVolume * playerVolume); }
};
AudioState& State() {
  static AudioState state;
  return state;
}
}  // namespace

AudioBackend& Audio::Backend() {
  return *State().backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  AudioState& s = State();
  // Voice ids handed out by the old backend mean nothing to the new one; sources that still
  // hold one only ever ask it whether it plays or stop it, which is harmless.
  s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  s.Apply();
}

float Audio::ListenerVolume() {
  return State().listenerVolume;
}

void Audio::SetListenerVolume(float volume) {
  AudioState& s = State();
  s.listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  s.Apply();
}

float Audio::PlayerVolume() {
  return State().playerVolume;
}

void Audio::SetPlayerVolume(float volume) {
  AudioState& s = State();
  s.playerVolume = std::clamp(volume, 0.0f, 1.0f);
  s.Apply();
}

}  // namespace rh
