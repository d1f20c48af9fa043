/*
 * Turns one on-screen control into its share of the vehicle's input. The action string picks the
 * path: the wheel reads its slider's position, while the others give a full push as long as their
 * button is among the held controls kept by VehicleInput.
 */
#include "platform/vehicle/TouchControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace rockhaul::vehicle {
namespace {

bool IsWheelAction(const std::string& action) {
  return action == "wheel" || action == "gas" || action == "brakePedal";
}

// A held control's part of the input; the wheel's comes from its slider instead.
InputState ActionInput(const std::string& action) {
  InputState s;
  if (action == "left") s.steer = -1.0f;
  if (action == "right") s.steer = 1.0f;
  if (action == "accelerate" || action == "gas") s.throttle = 1.0f;
  // Both brakes are a backward throttle, which the vehicle takes as braking above 1 m/s forward
  // and as reversing below that.
  if (action == "brake" || action == "brakePedal") s.throttle = -1.0f;
  return s;
}

}  // namespace

bool TouchControl::wheelLayout() const {
  return IsWheelAction(action);
}

InputState TouchControl::Contribution() {
  // A hidden or disabled control adds nothing, even if still held.
  if (!isActiveAndEnabled()) return {};
  if (action == "wheel") {
    auto* slider = gameObject().GetComponent<rh::Slider>();
    if (!slider) return {};
    // Let go, the wheel returns to the middle.
    if (!IsDragged(slider)) slider->setValueWithoutNotify(0.0f);
    InputState s;
    s.steer = std::clamp(slider->value(), -1.0f, 1.0f);
    return s;
  }
  auto* button = gameObject().GetComponent<rh::Button>();
  if (!button || !IsHeld(button)) return {};
  return ActionInput(action);
}

void TouchControl::Describe(rh::ClassBuilder<TouchControl>& c) {
  c.field("action", &TouchControl::action);
}

}  // namespace rockhaul::vehicle
