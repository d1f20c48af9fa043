/*
 * Ties a component to at most one held voice in the current audio backend. Play stops the held
 * voice, starts the clip and keeps the new id in voice_; Stop, disabling and destruction give that
 * id up. One-shots go to the backend too, but their id is dropped, so Stop does not reach them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rh {

void AudioSource::Play() {
  Stop();
  if (clip.empty() || !isActiveAndEnabled()) return;
  // May be -1 when the backend starts nothing; Stop and isPlaying then take the source as silent.
  voice_ = Audio::Backend().Play(clip, volume, loop);
  TraceStart(clip);
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  Audio::Backend().Stop(voice_);
  // Forgetting the id makes a repeated Stop do nothing, as when OnDestroy follows OnDisable.
  voice_ = -1;
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (oneShotClip.empty() || !isActiveAndEnabled()) return;
  Audio::Backend().Play(oneShotClip, volume * volumeScale, false);
  TraceStart(oneShotClip);
}

bool AudioSource::isPlaying() const {
  return voice_ >= 0 && Audio::Backend().IsPlaying(voice_);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

void AudioSource::TraceStart(const std::string& started) const {
  // Written whether or not the backend found a voice, so traces do not depend on the device.
  engine().Trace("sound " + gameObject().name() + " " + started);
}

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop);
}

}  // namespace rh
