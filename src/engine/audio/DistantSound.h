#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// A clip heard from where the drawing camera stands, each time its object is shown (a blast):
// sound travels at 343 m/s, so it arrives distance / 343 s late, and it is fainter the farther
// it comes from. Only heard: it writes nothing to the trace, and nothing reads it.
class DistantSound : public Component {
 public:
  static constexpr std::string_view kName = "DistantSound";
  std::string clip = "explosion";
  float volume = 1.0f;
  // Metres within which it plays at full volume; past them it falls off as 1 / distance.
  float fullWithin = 15.0f;

  // Seconds late and volume heard at `metres` from the listener.
  float DelayAt(float metres) const;
  float VolumeAt(float metres) const;

  void OnEnable() override;

  static void Describe(ClassBuilder<DistantSound>& c);
  static constexpr float kSpeedOfSound = 343.0f;
};

}  // namespace rh
