/*
 * Starts the video-ad service with this component's game id and test flag, unless it is
 * unsupported or already initialised.
 */
#include "shell/AdsInitializer.h"

#include "platform/ads/AdServices.h"

namespace rockhaul {

void AdsInitializer::Start() {
  auto& video = ads::Get().video;
  if (video.IsSupported() && !video.IsInitialised()) video.Initialise(GameId, testMode);
}

void AdsInitializer::Describe(rh::ClassBuilder<AdsInitializer>& c) {
  c.field("GameId", &AdsInitializer::GameId).field("testMode", &AdsInitializer::testMode);
}

}  // namespace rockhaul
