/*
 * Adds the audio component classes, AudioSource and DistantSound, to the registry that
 * Registry::Get() returns.
 */
#include "engine/EngineComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/DistantSound.h"
#include "engine/reflect/Registry.h"

namespace rh {

void RegisterAudioComponents() {
  Registry::Get().Add<AudioSource>();
  Registry::Get().Add<DistantSound>();
}

}  // namespace rh
