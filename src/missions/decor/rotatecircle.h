#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A wheel rolling about its own x axis.
// The turn is per frame and ignores the time scale, so it keeps turning while the game is paused.
class rotatecircle : public rh::Component {
 public:
  static constexpr std::string_view kName = "rotatecircle";
  float speed = 0.0f;  // degrees per frame; unset in the scene, the object stays still

  void Update() override;

  static void Describe(rh::ClassBuilder<rotatecircle>& c);
};

}  // namespace rockhaul
