#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A diamond showing itself off, turning about its own z axis.
// The turn is per frame and ignores the time scale, so it keeps turning while the game is paused.
class DimondRotate : public rh::Component {
 public:
  static constexpr std::string_view kName = "DimondRotate";
  float speed = 0.0f;  // degrees per frame; unset in the scene, the object stays still

  void Update() override;

  static void Describe(rh::ClassBuilder<DimondRotate>& c);
};

}  // namespace rockhaul
