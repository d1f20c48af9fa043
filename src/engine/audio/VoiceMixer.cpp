/*
 * Mixes clips held in memory into 16-bit output, each voice with its own read position, pitch and
 * volume. Start adds a voice, and Tune and Stop reach it by id. MixInto draws samples through
 * Next, then removes the one-shots that have run out. The public methods here take lock_; Find and
 * Next do not, and rely on their caller holding it.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace rh {

namespace {

// Volume changes glide over about this long, so a new volume each frame does not click.
constexpr float kGlideSeconds = 0.03f;

}  // namespace

int VoiceMixer::Start(std::shared_ptr<const std::vector<float>> clip, const VoiceStart& start) {
  if (!clip || clip->empty()) return -1;
  std::lock_guard<std::mutex> guard(lock_);
  if (voices_.size() >= kMaxVoices) return -1;
  Voice v;
  v.id = nextVoice_++;
  v.clip = std::move(clip);
  // The delay becomes a count of output frames: 0.5 s at 44100 Hz is 22050. A negative delay
  // starts at once.
  v.wait = std::max<int64_t>(0, std::llround(static_cast<double>(start.delay) * sampleRate_));
  v.pitch = std::max(0.0f, start.pitch);
  v.volume = std::max(0.0f, start.volume);
  v.loop = start.loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

VoiceMixer::Voice* VoiceMixer::Find(int voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [voice](const Voice& v) { return v.id == voice; });
  // Points into voices_, so it is good only while the lock is held and no voice is added or
  // erased.
  return it == voices_.end() ? nullptr : &*it;
}

void VoiceMixer::Tune(int voice, float volume, float pitch) {
  std::lock_guard<std::mutex> guard(lock_);
  if (Voice* v = Find(voice)) {
    v->volume = std::max(0.0f, volume);
    v->pitch = std::max(0.0f, pitch);
  }
}

void VoiceMixer::Stop(int voice) {
  std::lock_guard<std::mutex> guard(lock_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool VoiceMixer::IsPlaying(int voice) const {
  std::lock_guard<std::mutex> guard(lock_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [voice](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::SetMasterVolume(float volume) {
  std::lock_guard<std::mutex> guard(lock_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

// The voice's next sample, read between two of the clip's; past the end of a clip that does
// not loop the position stays out of range, which ends the voice.
float VoiceMixer::Next(Voice& v) {
  const std::vector<float>& s = *v.clip;
  const double size = static_cast<double>(s.size());
  if (v.position >= size) return 0.0f;
  const auto i = static_cast<size_t>(v.position);
  const auto frac = static_cast<float>(v.position - static_cast<double>(i));
  size_t j = i + 1;
  // After its last sample a loop blends into its first, while a one-shot blends towards silence.
  float after = j < s.size() ? s[j] : (v.loop ? s[0] : 0.0f);
  // Position 2.25 gives s[2] plus a quarter of the step to s[3].
  float value = s[i] + (after - s[i]) * frac;
  v.position += v.pitch;
  // Keeps the fraction, so the pitch holds across the seam: in 100 samples, 99.5 plus pitch 2
  // becomes 1.5. A step longer than the whole clip still lands in range.
  if (v.loop && v.position >= size) v.position = std::fmod(v.position, size);
  float glide = 1.0f / (kGlideSeconds * static_cast<float>(sampleRate_));
  // A negative gain marks a voice not heard yet, which starts straight at its volume. Volumes are
  // kept at 0 or above, so the mark stays distinct.
  if (v.gain < 0.0f) v.gain = v.volume;
  // At 44100 Hz each frame closes 1/1323 of the remaining gap.
  v.gain += (v.volume - v.gain) * std::min(1.0f, glide);
  return value * v.gain;
}

void VoiceMixer::MixInto(int16_t* stream, int frames, int channels) {
  std::lock_guard<std::mutex> guard(lock_);
  if (voices_.empty() || channels <= 0) return;
  for (int f = 0; f < frames; ++f) {
    float sum = 0.0f;
    for (Voice& v : voices_) {
      if (v.wait > 0) {
        --v.wait;
        continue;
      }
      sum += Next(v);
    }
    if (sum == 0.0f) continue;
    for (int c = 0; c < channels; ++c) {
      int16_t& out =
          stream[static_cast<size_t>(f) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      // Added to what the buffer already holds, then clamped before narrowing, so loud sums
      // flatten at the 16-bit limits instead of wrapping round.
      float mixed = static_cast<float>(out) + sum * master_ * 32767.0f;
      out = static_cast<int16_t>(std::lround(std::clamp(mixed, -32768.0f, 32767.0f)));
    }
  }
  // Done after the frame loop, since erasing inside it would upset the iteration over voices_.
  // Until then a finished one-shot adds 0; afterwards its place is free for Start.
  std::erase_if(voices_, [](const Voice& v) {
    return !v.loop && v.wait == 0 && v.position >= static_cast<double>(v.clip->size());
  });
}

}  // namespace rh
