#include "platform/vehicle/ScreenKeys.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace rockhaul::vehicle {

namespace {

// The directions on the canvas (y up) that each action walks.
constexpr std::pair<Action, glm::vec2> kWalks[] = {
    {Action::kLeft, {-1.0f, 0.0f}},
    {Action::kRight, {1.0f, 0.0f}},
    {Action::kForward, {0.0f, 1.0f}},
    {Action::kBack, {0.0f, -1.0f}},
};

// Pressed in the next input phase, with the button's own rules (it may be switched off by then,
// or not interactable).
void Press(rh::Engine& engine, rh::Button* button) {
  if (!button) return;
  engine.QueueInput([target = rh::Ref<rh::Button>(button)] {
    if (target) target->Click();
  });
}

}  // namespace

void ScreenKeys::Apply(rh::Engine& engine, const InputActions& actions, bool driving) {
  if (driving) {
    focus_.Hide();
  } else {
    for (const auto& [action, direction] : kWalks)
      if (actions.pressed(action)) focus_.Move(engine, direction);
  }
  // Going back in a level is pausing, which the pause button's own shortcut does.
  const bool back = !driving && actions.pressed(Action::kGoBack);
  const bool confirm = actions.pressed(Action::kConfirm);
  if (!confirm && !back) return;
  const std::vector<rh::LayerButton> buttons = rh::TopLayerButtons(engine);
  if (back) {
    Press(engine, rh::ButtonWithRole(buttons, "back"));
  } else if (rh::Button* focused = focus_.Focused(engine)) {
    Press(engine, focused);
  } else {
    Press(engine, rh::ButtonWithRole(buttons, "main"));
  }
}

}  // namespace rockhaul::vehicle
