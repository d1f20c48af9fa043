#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/sdl/ClipSynth.h"
#include "engine/core/Log.h"

namespace rh {

namespace {

bool mixerTaken = false;

// The sound servers first, then the plain device; SDL's silent device only when none opens.
// The rarer drivers are left out: their libraries write their own failures to the terminal.
#ifdef __EMSCRIPTEN__
constexpr const char* kDrivers[] = {"emscripten"};  // the page's Web Audio
#else
constexpr const char* kDrivers[] = {"pulseaudio", "pipewire", "alsa"};
#endif

#ifdef __EMSCRIPTEN__
// No libasound, and no loader to reach one, in a page.
class QuietAlsa {
 public:
  QuietAlsa() {}
};
#else
// libasound writes each failure to standard error unless a handler is set; SDL loads it itself,
// so it is reached through the dynamic loader, and only while a device is being looked for.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void AlsaSilent(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsa {
 public:
  QuietAlsa() {
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library_) set_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (set_) set_(&AlsaSilent);
  }
  ~QuietAlsa() {
    if (set_) set_(nullptr);  // libasound's own handler again
    if (library_) dlclose(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using SetHandler = int (*)(AlsaErrorHandler);
  void* library_ = nullptr;
  SetHandler set_ = nullptr;
};
#endif

bool Available(const char* driver) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    if (std::strcmp(SDL_GetAudioDriver(i), driver) == 0) return true;
  return false;
}

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Opens the mixer's device on SDL's current driver; the reason when it does not open.
bool OpenMixer(std::string& error) {
  // Mix_OpenAudio may change the rate and the channel count but keeps the sample format.
  if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) == 0) return true;
  error = std::string("no sound device: ") + Mix_GetError();
  return false;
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
  if (!OpenDevice(error)) return false;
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
  voices_ = std::make_unique<VoiceMixer>(sampleRate_);
  Mix_SetPostMix(&SdlAudioBackend::PostMix, this);
  return true;
}

bool SdlAudioBackend::OpenDevice(std::string& error) {
  QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  // A driver named by the user (SDL_AUDIODRIVER) is theirs to choose: SDL has taken it.
  const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
  if (chosen && *chosen) {
    if (OpenMixer(error)) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  std::string tried;
  for (const char* driver : kDrivers) {
    if (!Available(driver)) continue;
    std::string reason;
    // SDL_AudioInit replaces the current driver (the subsystem stays initialised); the one SDL
    // started with is used as it is.
    const char* current = SDL_GetCurrentAudioDriver();
    bool started = (current && std::strcmp(current, driver) == 0) || SDL_AudioInit(driver) == 0;
    if (started && OpenMixer(reason)) return true;
    tried += (tried.empty() ? "" : ", ") + std::string(driver);
  }
  if (SDL_AudioInit("dummy") != 0 || !OpenMixer(error)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  error = "no sound device (tried " + (tried.empty() ? std::string("no driver") : tried) + ")";
  return true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!opened_) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_) Mix_FreeChunk(clip->chunk);
  if (blip_) Mix_FreeChunk(blip_->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixerTaken = false;
}

std::unique_ptr<SdlAudioBackend::Clip> SdlAudioBackend::Make(const std::vector<float>& mono) {
  auto clip = std::make_unique<Clip>();
  clip->mono = std::make_shared<const std::vector<float>>(mono);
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

void SdlAudioBackend::PostMix(void* self, uint8_t* stream, int bytes) {
  auto& backend = *static_cast<SdlAudioBackend*>(self);
  const int channels = std::max(1, backend.deviceChannels_);
  const int frames = bytes / static_cast<int>(sizeof(int16_t)) / channels;
  backend.voices_->MixInto(reinterpret_cast<int16_t*>(stream), frames, channels);
}

int SdlAudioBackend::PlayVoice(const std::string& clip, const VoiceStart& start) {
  if (clip.empty()) return -1;
  int voice = voices_->Start(Find(clip).mono, start);
  return voice < 0 ? -1 : kFirstTuned + voice;
}

void SdlAudioBackend::Tune(int voice, float volume, float pitch) {
  if (voice >= kFirstTuned) voices_->Tune(voice - kFirstTuned, volume, pitch);
}

void SdlAudioBackend::Stop(int voice) {
  if (voice >= kFirstTuned) return voices_->Stop(voice - kFirstTuned);
  // A voice whose channel has since gone to another voice is over already: leave it alone.
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<size_t>(ch)] = -1;
}

bool SdlAudioBackend::IsPlaying(int voice) const {
  if (voice >= kFirstTuned) return voices_->IsPlaying(voice - kFirstTuned);
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  Mix_MasterVolume(MixerVolume(volume));
  if (voices_) voices_->SetMasterVolume(volume);
}

int SdlAudioBackend::ChannelVolume(int voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) ? Mix_Volume(ch, -1) : -1;
}

int SdlAudioBackend::MixerMasterVolume() const {
  return Mix_MasterVolume(-1);
}

}  // namespace rh
