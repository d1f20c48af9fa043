#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/sdl/ClipSynth.h"
#include "engine/core/Log.h"

namespace rh {

namespace {

bool mixerTaken = false;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (mixerTaken) {
    error = "the mixer is already in use";
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  if (!backend->Init(error)) return nullptr;
  return backend;
}

bool SdlAudioBackend::Init(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  // Mix_OpenAudio may change the rate and the channel count but keeps the sample format.
  if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("no sound device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  opened_ = true;
  mixerTaken = true;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&sampleRate_, &format, &deviceChannels_) || format != AUDIO_S16SYS) {
    error = "the sound device refused 16-bit samples";
    return false;
  }
  Mix_AllocateChannels(kChannels);
  Mix_MasterVolume(MIX_MAX_VOLUME);
  for (const std::string& name : clips::Names())
    clips_[name] = Make(clips::Synthesise(name, sampleRate_));
  blip_ = Make(clips::Blip(sampleRate_));
  return true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!opened_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_) Mix_FreeChunk(clip->chunk);
  if (blip_) Mix_FreeChunk(blip_->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixerTaken = false;
}

std::unique_ptr<SdlAudioBackend::Clip> SdlAudioBackend::Make(const std::vector<float>& mono) {
  auto clip = std::make_unique<Clip>();
  const size_t frames = mono.size();
  const size_t channels = static_cast<size_t>(std::max(1, deviceChannels_));
  clip->pcm.resize(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    float v = std::clamp(mono[i], -1.0f, 1.0f);
    auto sample = static_cast<int16_t>(std::lround(v * 32767.0f));
    std::fill_n(clip->pcm.begin() + static_cast<std::ptrdiff_t>(i * channels), channels, sample);
  }
  // The chunk borrows the samples; they live as long as the clip.
  clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->pcm.data()),
                                  static_cast<Uint32>(clip->pcm.size() * sizeof(int16_t)));
  return clip;
}

SdlAudioBackend::Clip& SdlAudioBackend::Find(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return *it->second;
  if (reportedUnknown_.insert(name).second)
    Log::Write("audio: no clip named '" + name + "', playing a blip instead");
  return *blip_;
}

int SdlAudioBackend::Play(const std::string& clip, float volume, bool loop) {
  if (clip.empty()) return -1;
  Clip& c = Find(clip);
  if (!c.chunk) return -1;
  // Pick the channel ourselves so that its volume is set before it sounds.
  for (int ch = 0; ch < kChannels; ++ch) {
    if (Mix_Playing(ch)) continue;
    Mix_Volume(ch, MixerVolume(volume));
    if (Mix_PlayChannel(ch, c.chunk, loop ? -1 : 0) != ch) return -1;
    channelVoice_[static_cast<size_t>(ch)] = nextVoice_;
    return nextVoice_++;
  }
  return -1;
}

int SdlAudioBackend::ChannelOf(int voice) const {
  if (voice < 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlAudioBackend::Stop(int voice) {
  // A voice whose channel has since gone to another voice is over already: leave it alone.
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<size_t>(ch)] = -1;
}

bool SdlAudioBackend::IsPlaying(int voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  Mix_MasterVolume(MixerVolume(volume));
}

int SdlAudioBackend::ChannelVolume(int voice) const {
  return IsPlaying(voice) ? Mix_Volume(ChannelOf(voice), -1) : -1;
}

int SdlAudioBackend::MixerMasterVolume() const {
  return Mix_MasterVolume(-1);
}

}  // namespace rh
