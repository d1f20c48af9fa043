#include "platform/vehicle/ButtonShortcuts.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace rockhaul::vehicle {

namespace {

// The buttons a shortcut stands for, known by what their click runs.
struct ShortcutRow {
  Action action;
  std::string_view component, method;
};
constexpr ShortcutRow kShortcutRows[] = {
    {Action::kHorn, "ParkingCheck", "HornButton"},
    {Action::kHandBrake, "ParkingCheck", "HandBrake"},
    {Action::kDrill, "DrillBtnAction", "DrillOn"},
    {Action::kDrill, "DrillBtnAction", "DrillOff"},
    {Action::kPause, "LevelManager", "Pause"},
};

// The row of the shortcut `button` runs for `action`, or null.
const ShortcutRow* RowOf(const rh::Button& button, Action action) {
  for (const rh::Handler& h : button.onClick) {
    const rh::Component* target = h.target.get();
    if (!target || !h.method || !target->classInfo()) continue;
    for (const ShortcutRow& row : kShortcutRows) {
      if (row.action == action && row.method == h.method->name &&
          row.component == target->classInfo()->name)
        return &row;
    }
  }
  return nullptr;
}

}  // namespace

rh::Button* ShownButton(const rh::Engine& engine, Action action, std::string_view exceptMethod) {
  rh::Button* found = nullptr;
  rh::Button* other = nullptr;  // the one left out, when it is all there is
  engine.ForEachObject([&](rh::GameObject& o) {
    if (found) return;
    auto* button = o.GetComponent<rh::Button>();
    if (!button || !button->isActiveAndEnabled()) return;
    const ShortcutRow* row = RowOf(*button, action);
    if (!row) return;
    if (row->method == exceptMethod) {
      if (!other) other = button;
    } else {
      found = button;
    }
  });
  return found ? found : other;
}

void ButtonShortcuts::Apply(rh::Engine& engine, const InputActions& actions, Keys& keys, Pad& pad) {
  for (size_t i = 0; i < last_.size(); ++i) {
    const auto action = static_cast<Action>(i);
    rh::Button* button = ShownButton(engine, action, last_[i]);
    if (!button) continue;
    if (action == Action::kHorn) keys.horn = pad.horn = false;
    if (action == Action::kHandBrake) keys.handBrake = pad.handBrake = false;
    if (!actions.pressed(action)) continue;
    last_[i] = RowOf(*button, action)->method;
    engine.QueueInput([target = rh::Ref<rh::Button>(button)] {
      if (target) target->Click();
    });
  }
}

}  // namespace rockhaul::vehicle
