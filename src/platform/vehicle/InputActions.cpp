#include "platform/vehicle/InputActions.h"

#include <type_traits>
#include <utility>

namespace rockhaul::vehicle {

namespace {

using rh::Key;
using rh::PadAxis;
using rh::PadButton;

// The bindings: one row a key, button or axis and what it does. A control may have several rows.
struct KeyRow {
  Key key;
  Action action;
};
struct ButtonRow {
  PadButton button;
  Action action;
};
struct AxisRow {
  PadAxis axis;
  AxisAction action;
};

// Arrows or WASD drive, Space is the hand brake, H the horn, Esc pauses, E turns the drill on
// or off.
// clang-format off
constexpr KeyRow kKeyRows[] = {
    {Key::kLeft,   Action::kLeft},
    {Key::kA,      Action::kLeft},
    {Key::kRight,  Action::kRight},
    {Key::kD,      Action::kRight},
    {Key::kUp,     Action::kForward},
    {Key::kW,      Action::kForward},
    {Key::kDown,   Action::kBack},
    {Key::kS,      Action::kBack},
    {Key::kSpace,  Action::kHandBrake},
    {Key::kH,      Action::kHorn},
    {Key::kEscape, Action::kPause},
    {Key::kE,      Action::kDrill},
};
// clang-format on

// A is the hand brake, B the horn, X the drill and Start pauses.
constexpr ButtonRow kButtonRows[] = {
    {PadButton::kA, Action::kHandBrake},
    {PadButton::kB, Action::kHorn},
    {PadButton::kX, Action::kDrill},
    {PadButton::kStart, Action::kPause},
};
// The left stick steers, the right trigger drives and the left one brakes.
constexpr AxisRow kAxisRows[] = {
    {PadAxis::kLeftX, AxisAction::kSteer},
    {PadAxis::kRightTrigger, AxisAction::kGas},
    {PadAxis::kLeftTrigger, AxisAction::kBrake},
};

// The actions that hold a driving key down, and where the vehicle's key state keeps each.
constexpr std::pair<Action, bool Keys::*> kDrivingKeys[] = {
    {Action::kLeft, &Keys::left},           {Action::kRight, &Keys::right},
    {Action::kForward, &Keys::forward},     {Action::kBack, &Keys::back},
    {Action::kHandBrake, &Keys::handBrake}, {Action::kHorn, &Keys::horn},
};

size_t At(Action a) {
  return static_cast<size_t>(a);
}
size_t At(AxisAction a) {
  return static_cast<size_t>(a);
}

}  // namespace

void InputActions::Apply(const rh::InputEvent& event) {
  std::visit(
      [this](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, rh::KeyEvent>) {
          // A held key repeats its downs; the action is already held.
          if (e.down && e.repeat) return;
          for (const KeyRow& row : kKeyRows) {
            if (row.key != e.key) continue;
            byKey_[At(row.action)] = e.down;
            if (e.down) pressed_[At(row.action)] = true;
          }
        } else if constexpr (std::is_same_v<E, rh::PadButtonEvent>) {
          for (const ButtonRow& row : kButtonRows) {
            if (row.button != e.button) continue;
            byPad_[At(row.action)] = e.down;
            if (e.down) pressed_[At(row.action)] = true;
          }
        } else {
          for (const AxisRow& row : kAxisRows)
            if (row.axis == e.axis) axes_[At(row.action)] = e.value;
        }
      },
      event);
}

void InputActions::EndFrame() {
  pressed_ = {};
}

Keys InputActions::keys() const {
  Keys keys;
  for (const auto& [action, field] : kDrivingKeys) keys.*field = byKey_[At(action)];
  return keys;
}

Pad InputActions::pad() const {
  return {.steer = axes_[At(AxisAction::kSteer)],
          .gas = axes_[At(AxisAction::kGas)],
          .brake = axes_[At(AxisAction::kBrake)],
          .handBrake = byPad_[At(Action::kHandBrake)],
          .horn = byPad_[At(Action::kHorn)]};
}

bool InputActions::pressed(Action action) const {
  return pressed_[At(action)];
}

bool InputActions::Binds(Key key) {
  for (const KeyRow& row : kKeyRows)
    if (row.key == key) return true;
  return false;
}

// Scripted keys mean what the keyboard's do.
bool SetKeyByName(Keys& keys, std::string_view name, bool down) {
  const Key key = rh::KeyFromName(name);
  bool driving = false;
  for (const KeyRow& row : kKeyRows) {
    if (row.key != key) continue;
    for (const auto& [action, field] : kDrivingKeys) {
      if (action != row.action) continue;
      keys.*field = down;
      driving = true;
    }
  }
  return driving;
}

}  // namespace rockhaul::vehicle
