#include "platform/vehicle/ButtonShortcuts.h"

#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"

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

constexpr size_t kActions = static_cast<size_t>(Action::kCount);

// A shown button of an action, with the row it matched.
struct Shown {
  rh::Button* button = nullptr;
  const ShortcutRow* row = nullptr;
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

// The on-screen button each action stands for (the horn of a parking level, its hand brake, the
// drill's switches, pause), in one walk of the top-most layer: the first one in drawing order,
// other than one running `except` of that action when there is a choice.
std::array<Shown, kActions> ShownButtons(const rh::Engine& engine,
                                         const std::array<std::string_view, kActions>& except) {
  std::array<Shown, kActions> found{}, other{};  // `other`: the one left out, when it is all
  for (const rh::LayerButton& b : rh::TopLayerButtons(engine)) {
    rh::Button* button = b.button;
    for (size_t i = 0; i < kActions; ++i) {
      if (found[i].button) continue;
      const ShortcutRow* row = RowOf(*button, static_cast<Action>(i));
      if (!row) continue;
      Shown& slot = row->method == except[i] ? other[i] : found[i];
      if (!slot.button) slot = {button, row};
    }
  }
  for (size_t i = 0; i < kActions; ++i)
    if (!found[i].button) found[i] = other[i];
  return found;
}

}  // namespace

void ButtonShortcuts::Apply(rh::Engine& engine, const InputActions& actions, Keys& keys, Pad& pad) {
  const std::array<Shown, kActions> shown = ShownButtons(engine, last_);
  for (size_t i = 0; i < kActions; ++i) {
    const auto action = static_cast<Action>(i);
    showed_[i] = shown[i].button != nullptr;
    if (!shown[i].button) continue;
    if (action == Action::kHorn) keys.horn = pad.horn = false;
    if (action == Action::kHandBrake) keys.handBrake = pad.handBrake = false;
    if (!actions.pressed(action)) continue;
    last_[i] = shown[i].row->method;
    engine.QueueInput([target = rh::Ref<rh::Button>(shown[i].button)] {
      if (target) target->Click();
    });
  }
}

}  // namespace rockhaul::vehicle
