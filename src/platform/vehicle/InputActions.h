#pragma once
#include <array>
#include <cstddef>

#include "engine/input/InputEvent.h"
#include "platform/vehicle/VehicleInput.h"

namespace rockhaul::vehicle {

// What a key or a pad button asks of the game.
enum class Action { kLeft, kRight, kForward, kBack, kHandBrake, kHorn, kPause, kDrill, kCount };
// What a pad axis drives.
enum class AxisAction { kSteer, kGas, kBrake, kCount };

// The player's keys and game controller as the game reads them: the window's events looked up
// in the bindings. The keyboard and the pad are kept apart, as two sources of the vehicle's
// input.
class InputActions {
 public:
  void Apply(const rh::InputEvent& event);
  // Once a frame, after the frame has read the presses.
  void EndFrame();

  // The driving keys held.
  Keys keys() const;
  // The pad's driving axes and buttons.
  Pad pad() const;
  // Pressed, by a key or a pad button, since the last EndFrame.
  bool pressed(Action action) const;
  // True for a key that means an action.
  static bool Binds(rh::Key key);

 private:
  static constexpr size_t kActions = static_cast<size_t>(Action::kCount);
  std::array<bool, kActions> byKey_{}, byPad_{}, pressed_{};
  std::array<float, static_cast<size_t>(AxisAction::kCount)> axes_{};
};

}  // namespace rockhaul::vehicle
