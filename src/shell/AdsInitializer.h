#pragma once
#include <string>

#include "BuildSettings.h"
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Initialises the video-ad service when its scene starts, once per run.
class AdsInitializer : public rh::Component {
 public:
  static constexpr std::string_view kName = "AdsInitializer";
  std::string GameId = settings::kVideoGameId;
  bool testMode = false;

  void Start() override;

  static void Describe(rh::ClassBuilder<AdsInitializer>& c);
};

}  // namespace rockhaul
