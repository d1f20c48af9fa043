#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A ring turning about its own y axis.
// The turn is per frame and ignores the time scale, so it keeps turning while the game is paused.
class circle1rotate : public rh::Component {
 public:
  static constexpr std::string_view kName = "circle1rotate";
  float speed = 0.0f;  // degrees per frame; unset in the scene, the object stays still

  void Update() override;

  static void Describe(rh::ClassBuilder<circle1rotate>& c);
};

}  // namespace rockhaul
