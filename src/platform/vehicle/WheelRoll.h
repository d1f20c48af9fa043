#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul::vehicle {

// Turns a wheel's drawn mesh as the Vehicle above it in the tree drives: rolling with its
// speed over the wheel's radius, and, ahead of the vehicle's middle, steering with it. The
// wheel's object itself does not move, so this is only the picture.
class WheelRoll : public rh::Component {
 public:
  static constexpr std::string_view kName = "WheelRoll";
  // How far the wheel has rolled, in degrees (a readout).
  float rolled = 0.0f;

  void Update() override;

  static void Describe(rh::ClassBuilder<WheelRoll>& c);
};

}  // namespace rockhaul::vehicle
