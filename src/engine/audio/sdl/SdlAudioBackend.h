#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/VoiceMixer.h"

struct Mix_Chunk;

namespace rh {

// Plays the synthesised clips through SDL2_mixer on the default sound device. The mixer is
// process-wide, so one backend can be open at a time.
class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the device and synthesises every clip; empty, with the reason, when SDL's audio does
  // not start. The drivers are tried in order (sound servers, then ALSA and the rest), and
  // when none opens SDL's silent device stands in: the backend works, and `error` says why
  // nothing is heard.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // A clip it does not know plays a short blip, and says so once per name. Volumes above 1
  // play at full volume: the mixer does not amplify. -1 when every channel is busy.
  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  // Until it is stopped, or a clip that does not loop has played out.
  bool IsPlaying(int voice) const override;
  // Mixed by our own mixer after SDL_mixer's channels, which cannot change a clip's pitch.
  int PlayVoice(const std::string& clip, const VoiceStart& start) override;
  void Tune(int voice, float volume, float pitch) override;
  void SetMasterVolume(float volume) override;

  // What the mixer was told, 0..128: a playing voice's channel volume (-1 when the voice does
  // not play) and the master volume.
  int ChannelVolume(int voice) const;
  int MixerMasterVolume() const;
  int sampleRate() const { return sampleRate_; }
  static constexpr int kChannels = 32;

 private:
  struct Clip {
    std::vector<int16_t> pcm;                        // interleaved, in the device's channel count
    std::shared_ptr<const std::vector<float>> mono;  // for the tunable voices
    Mix_Chunk* chunk = nullptr;
  };
  SdlAudioBackend() = default;
  bool Init(std::string& error);
  bool OpenDevice(std::string& error);
  std::unique_ptr<Clip> Make(const std::vector<float>& mono);
  Clip& Find(const std::string& name);
  int ChannelOf(int voice) const;
  static void PostMix(void* self, uint8_t* stream, int bytes);
  // Tunable voices' ids, past any a channel will take.
  static constexpr int kFirstTuned = 1 << 30;

  bool opened_ = false;
  int sampleRate_ = 0;
  int deviceChannels_ = 0;
  std::map<std::string, std::unique_ptr<Clip>> clips_;
  std::unique_ptr<Clip> blip_;
  std::unique_ptr<VoiceMixer> voices_;
  std::set<std::string> reportedUnknown_;
  std::vector<int> channelVoice_ =
      std::vector<int>(kChannels, -1);  // the voice a channel last took
  int nextVoice_ = 0;
};

}  // namespace rh
