/*
 * Keeps one input state per source, plus the on-screen controls held now, and merges the sources
 * into the single state a vehicle drives by. Writers replace their own source whole, so a source
 * keeps its last value until it is set again or everything is reset. The conversions from keys and
 * pad are pure functions and store nothing.
 */
#include "platform/vehicle/VehicleInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace rockhaul::vehicle {
namespace {

struct State {
  std::array<InputState, static_cast<size_t>(InputSource::kCount)> sources;
  HeldControls held;
};

State& Global() {
  static State state;
  return state;
}

}  // namespace

void SetInput(InputSource source, const InputState& state) {
  Global().sources[static_cast<size_t>(source)] = state;
}

const InputState& InputOf(InputSource source) {
  return Global().sources[static_cast<size_t>(source)];
}

// Throttle and steer add up, so a forward key (1) and a full pad brake (-1) cancel to 0. Clamping
// waits until all sources are summed, which keeps the result independent of their order.
InputState CombinedInput() {
  InputState out;
  for (const InputState& s : Global().sources) {
    out.throttle += s.throttle;
    out.steer += s.steer;
    out.brake = std::max(out.brake, s.brake);
    out.handBrake = out.handBrake || s.handBrake;
    out.horn = out.horn || s.horn;
  }
  out.throttle = std::clamp(out.throttle, -1.0f, 1.0f);
  out.steer = std::clamp(out.steer, -1.0f, 1.0f);
  out.brake = std::clamp(out.brake, 0.0f, 1.0f);
  return out;
}

void ResetInput() {
  // Also forgets the held buttons and sliders.
  Global() = State{};
}

InputState FromKeys(const Keys& keys) {
  InputState s;
  s.throttle = (keys.forward ? 1.0f : 0.0f) - (keys.back ? 1.0f : 0.0f);
  s.steer = (keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f);
  s.handBrake = keys.handBrake;
  s.horn = keys.horn;
  return s;
}

namespace {

// Seconds for a key's control to go from rest to full and from full back to rest.
constexpr float kThrottleIn = 0.3f, kThrottleOut = 0.12f;
constexpr float kSteerIn = 0.25f, kSteerOut = 0.12f;

// Moves at the slower `in` rate only away from rest. Going from 1 to -1 first falls at the `out`
// rate, then builds up at the `in` rate once past zero. With dt 0.03 and in 0.3 a step is 0.1.
float Ease(float from, float to, float dt, float in, float out) {
  bool outward = std::abs(to) > std::abs(from) && to * from >= 0.0f;
  float step = dt / (outward ? in : out);
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

InputState EaseKeys(const InputState& eased, const InputState& keys, float dt) {
  // The hand brake and horn are copied as they are, without easing.
  InputState s = keys;
  s.throttle = Ease(eased.throttle, keys.throttle, dt, kThrottleIn, kThrottleOut);
  s.steer = Ease(eased.steer, keys.steer, dt, kSteerIn, kSteerOut);
  return s;
}

InputState FromPad(const Pad& pad) {
  // Sticks rarely rest at exactly zero; the rest of the travel is stretched to stay 0..1.
  constexpr float kDeadZone = 0.15f;
  auto zone = [](float v) {
    float a = std::clamp(std::abs(v), 0.0f, 1.0f);
    if (a <= kDeadZone) return 0.0f;
    // A stick at 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, with the sign of the input.
    return std::copysign((a - kDeadZone) / (1.0f - kDeadZone), v);
  };
  InputState s;
  s.steer = zone(pad.steer);
  s.throttle = zone(pad.gas) - zone(pad.brake);
  s.handBrake = pad.handBrake;
  s.horn = pad.horn;
  return s;
}

void SetHeldControls(HeldControls held) {
  Global().held = std::move(held);
}

void SetHeldControls(const rh::Button* pressed, const rh::Slider* dragging) {
  HeldControls held;
  if (pressed) held.buttons.push_back(pressed);
  if (dragging) held.sliders.push_back(dragging);
  SetHeldControls(std::move(held));
}

// Compares addresses only; null is never held.
bool IsHeld(const rh::Button* button) {
  const auto& buttons = Global().held.buttons;
  return button && std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

bool IsDragged(const rh::Slider* slider) {
  const auto& sliders = Global().held.sliders;
  return slider && std::find(sliders.begin(), sliders.end(), slider) != sliders.end();
}

}  // namespace rockhaul::vehicle
