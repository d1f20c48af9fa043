#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The drill bit's spin about its own z axis; the drill button switches it on and off
// so the bit turns only while the drill runs.
// The turn is per frame and ignores the time scale, so it keeps turning while the game is paused.
class DrillRotate : public rh::Component {
 public:
  static constexpr std::string_view kName = "DrillRotate";
  float speed = 0.0f;  // degrees per frame; unset in the scene, the object stays still

  void Update() override;

  static void Describe(rh::ClassBuilder<DrillRotate>& c);
};

}  // namespace rockhaul
