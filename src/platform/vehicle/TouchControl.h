#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "platform/vehicle/VehicleInput.h"

namespace rockhaul::vehicle {

// One on-screen driving control. `action` says what holding it does: "left", "right",
// "accelerate", "brake" (touch buttons, held through a Button on the object), "gas" and
// "brakePedal" (the steering-wheel layout's pedals, the same way), or "wheel" (a Slider from
// -1 to 1 that springs back to the middle when let go).
class TouchControl : public rh::Component {
 public:
  static constexpr std::string_view kName = "TouchControl";
  std::string action;

  bool wheelLayout() const;
  // What this control adds to the input right now.
  InputState Contribution();

  static void Describe(rh::ClassBuilder<TouchControl>& c);
};

}  // namespace rockhaul::vehicle
