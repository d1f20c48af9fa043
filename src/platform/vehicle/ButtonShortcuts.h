#pragma once
#include <array>
#include <string_view>

#include "platform/vehicle/InputActions.h"

namespace rh {
class Engine;
}  // namespace rh

namespace rockhaul::vehicle {

// A key or pad button presses the on-screen button of its action, with that button's rules,
// while one is shown in the top-most layer of the UI; only where none is does it drive the
// vehicle's own control. A button under an open panel is not pressed.
class ButtonShortcuts {
 public:
  // Queues the presses of this frame's actions into the engine's next input phase, and takes
  // out of `keys` and `pad` what a shown button stands for.
  void Apply(rh::Engine& engine, const InputActions& actions, Keys& keys, Pad& pad);
  // Whether the last Apply found the action's button (the pause button: a level being driven).
  bool Showed(Action action) const { return showed_[static_cast<size_t>(action)]; }

 private:
  // The method the last press of each action ran: a pair of switches (drill on, drill off)
  // takes turns.
  std::array<std::string_view, static_cast<size_t>(Action::kCount)> last_{};
  std::array<bool, static_cast<size_t>(Action::kCount)> showed_{};
};

}  // namespace rockhaul::vehicle
