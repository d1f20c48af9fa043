/*
 * Records the arguments of Play, PlayVoice, Stop and SetMasterVolume in call order around a call
 * to NullAudioBackend, which hands out the voice ids for plain and tunable voices alike.
 */
#pragma once
// A sound backend for tests: the null backend's voices, plus a record of what was asked of it.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace rh::test {

class RecordingBackend : public NullAudioBackend {
 public:
  struct Start {
    std::string clip;
    float volume;
    bool loop;
    int voice;
  };
  std::vector<Start> starts;
  std::vector<int> stops;
  std::vector<float> volumes;
  struct Tunable {
    std::string clip;
    VoiceStart start;
    int voice;
  };
  std::vector<Tunable> tunables;
  struct Tuning {
    float volume, pitch;
  };
  std::map<int, Tuning> tuning;  // each tunable voice's latest

  int PlayVoice(const std::string& clip, const VoiceStart& start) override {
    // The base Play is named explicitly: the override below would also write the voice into
    // `starts`, and tests rely on the two lists staying apart.
    int voice = NullAudioBackend::Play(clip, start.volume, start.loop);
    tunables.push_back({clip, start, voice});
    tuning[voice] = {start.volume, start.pitch};
    return voice;
  }
  // Overwrites the entry, so the last values per voice are what remains; the id is not checked
  // against the voices handed out.
  void Tune(int voice, float volume, float pitch) override { tuning[voice] = {volume, pitch}; }

  int Play(const std::string& clip, float volume, bool loop) override {
    int voice = NullAudioBackend::Play(clip, volume, loop);
    starts.push_back({clip, volume, loop, voice});
    return voice;
  }
  void Stop(int voice) override {
    stops.push_back(voice);
    NullAudioBackend::Stop(voice);
  }
  void SetMasterVolume(float volume) override {
    volumes.push_back(volume);
    NullAudioBackend::SetMasterVolume(volume);
  }
};

}  // namespace rh::test
