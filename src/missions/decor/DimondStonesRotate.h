#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Gem stones turning about their own y axis.
// The turn is per frame and ignores the time scale, so it keeps turning while the game is paused.
class DimondStonesRotate : public rh::Component {
 public:
  static constexpr std::string_view kName = "DimondStonesRotate";
  float speed = 0.0f;  // degrees per frame; unset in the scene, the object stays still

  void Update() override;

  static void Describe(rh::ClassBuilder<DimondStonesRotate>& c);
};

}  // namespace rockhaul
