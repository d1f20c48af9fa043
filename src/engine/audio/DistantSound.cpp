/*
 * Starts a clip at each enable, with its delay and volume worked out from the distance to the
 * active camera at that moment. The voice id is not kept, so later movement does not alter a sound
 * already started.
 */
#include "engine/audio/DistantSound.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace rh {

float DistantSound::DelayAt(float metres) const {
  return std::max(0.0f, metres) / kSpeedOfSound;
}

float DistantSound::VolumeAt(float metres) const {
  if (metres <= fullWithin) return volume;
  // With volume 1 and fullWithin 15, 30 m gives 15 / 30 = 0.5.
  return volume * std::max(0.0f, fullWithin) / metres;
}

void DistantSound::OnEnable() {
  // Without a camera there is nobody to be far from.
  const Camera* listener = Camera::Active(engine());
  const float metres =
      listener ? glm::distance(listener->transform().position(), transform().position()) : 0.0f;
  Audio::Backend().PlayVoice(clip, {.volume = VolumeAt(metres), .delay = DelayAt(metres)});
}

void DistantSound::Describe(ClassBuilder<DistantSound>& c) {
  c.looksOnlyClass()
      .field("clip", &DistantSound::clip)
      .field("volume", &DistantSound::volume)
      .field("fullWithin", &DistantSound::fullWithin);
}

}  // namespace rh
