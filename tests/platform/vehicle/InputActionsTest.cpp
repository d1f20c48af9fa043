// What the player's keys and game controller mean: the bindings, read through the window's
// neutral events as the desktop feeds them to the vehicle.
#include "platform/vehicle/InputActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rockhaul::vehicle {
namespace {

using rh::Key;
using rh::PadAxis;
using rh::PadButton;

rh::KeyEvent Down(Key k) {
  return {k, true, false};
}
rh::KeyEvent Repeat(Key k) {
  return {k, true, true};
}
rh::KeyEvent Up(Key k) {
  return {k, false, false};
}
rh::PadButtonEvent Press(PadButton b) {
  return {b, true};
}
rh::PadButtonEvent Release(PadButton b) {
  return {b, false};
}
rh::PadAxisEvent Move(PadAxis a, float value) {
  return {a, value};
}

struct Case {
  const char* what;
  std::vector<rh::InputEvent> events;
  InputState keyboard, pad;  // what each source gives the vehicle
  bool pause = false;
};

TEST(InputActions, KeysAndPadControlsDoWhatTheirBindingsSay) {
  const Case cases[] = {
      {"nothing yet", {}, {}, {}},
      {"Up drives", {Down(Key::kUp)}, {.throttle = 1}, {}},
      {"W drives", {Down(Key::kW)}, {.throttle = 1}, {}},
      {"Down backs", {Down(Key::kDown)}, {.throttle = -1}, {}},
      {"S backs", {Down(Key::kS)}, {.throttle = -1}, {}},
      {"Left steers left", {Down(Key::kLeft)}, {.steer = -1}, {}},
      {"A steers left", {Down(Key::kA)}, {.steer = -1}, {}},
      {"Right steers right", {Down(Key::kRight)}, {.steer = 1}, {}},
      {"D steers right", {Down(Key::kD)}, {.steer = 1}, {}},
      {"Space is the hand brake", {Down(Key::kSpace)}, {.handBrake = true}, {}},
      {"H is the horn", {Down(Key::kH)}, {.horn = true}, {}},
      {"Esc pauses and drives nothing", {Down(Key::kEscape)}, {}, {}, true},
      {"letting go", {Down(Key::kUp), Down(Key::kH), Up(Key::kUp), Up(Key::kH)}, {}, {}},
      {"a held key's repeats", {Down(Key::kUp), Repeat(Key::kUp)}, {.throttle = 1}, {}},
      {"a repeat is no press of its own", {Repeat(Key::kUp), Repeat(Key::kEscape)}, {}, {}},
      // Two keys of one action share it: letting go of either lets go of it.
      {"two keys, one let go", {Down(Key::kLeft), Down(Key::kA), Up(Key::kA)}, {}, {}},
      {"keys bound to nothing", {Down(Key::kEnter), Down(Key::kX), Down(Key::k1)}, {}, {}},
      {"pad A is the hand brake", {Press(PadButton::kA)}, {}, {.handBrake = true}},
      {"pad B is the horn", {Press(PadButton::kB)}, {}, {.horn = true}},
      {"pad Start pauses", {Press(PadButton::kStart)}, {}, {}, true},
      {"the drill's E and pad X drive nothing", {Down(Key::kE), Press(PadButton::kX)}, {}, {}},
      {"pad buttons bound to nothing",
       {Press(PadButton::kY), Press(PadButton::kBack), Press(PadButton::kDpadUp)},
       {},
       {}},
      {"the left stick steers", {Move(PadAxis::kLeftX, 1)}, {}, {.steer = 1}},
      {"the left stick, to the left", {Move(PadAxis::kLeftX, -1)}, {}, {.steer = -1}},
      {"the right trigger drives", {Move(PadAxis::kRightTrigger, 1)}, {}, {.throttle = 1}},
      {"the left trigger brakes", {Move(PadAxis::kLeftTrigger, 1)}, {}, {.throttle = -1}},
      {"axes bound to nothing",
       {Move(PadAxis::kLeftY, 1), Move(PadAxis::kRightX, 1), Move(PadAxis::kRightY, -1)},
       {},
       {}},
      {"the pad back at rest",
       {Press(PadButton::kA), Move(PadAxis::kLeftX, 1), Release(PadButton::kA),
        Move(PadAxis::kLeftX, 0)},
       {},
       {}},
      {"keyboard and pad kept apart",
       {Down(Key::kSpace), Down(Key::kUp), Press(PadButton::kB), Move(PadAxis::kLeftX, -1)},
       {.throttle = 1, .handBrake = true},
       {.steer = -1, .horn = true}},
  };
  for (const Case& c : cases) {
    InputActions actions;
    for (const rh::InputEvent& e : c.events) actions.Apply(e);
    EXPECT_EQ(FromKeys(actions.keys()), c.keyboard) << c.what;
    EXPECT_EQ(FromPad(actions.pad()), c.pad) << c.what;
    EXPECT_EQ(actions.pressed(Action::kPause), c.pause) << c.what;
  }
}

TEST(InputActions, PressesLastOneFrameAndHeldKeysStay) {
  InputActions actions;
  actions.Apply(Down(Key::kEscape));
  actions.Apply(Down(Key::kSpace));
  actions.Apply(Press(PadButton::kB));
  EXPECT_TRUE(actions.pressed(Action::kPause));
  EXPECT_TRUE(actions.pressed(Action::kHandBrake));
  EXPECT_TRUE(actions.pressed(Action::kHorn));
  actions.EndFrame();
  EXPECT_FALSE(actions.pressed(Action::kPause));
  EXPECT_FALSE(actions.pressed(Action::kHandBrake));
  EXPECT_FALSE(actions.pressed(Action::kHorn));
  EXPECT_TRUE(actions.keys().handBrake) << "still held";
  EXPECT_TRUE(actions.pad().horn) << "still held";
}

// A scenario's `key NAME` means what pressing that key does.
TEST(InputActions, ScriptedKeysByNameFollowTheBindings) {
  struct NameCase {
    const char* name;
    bool driving;
    InputState want;
  } cases[] = {
      {"Up", true, {.throttle = 1}},
      {"w", true, {.throttle = 1}},
      {"DOWN", true, {.throttle = -1}},
      {"S", true, {.throttle = -1}},
      {"left", true, {.steer = -1}},
      {"a", true, {.steer = -1}},
      {"Right", true, {.steer = 1}},
      {"D", true, {.steer = 1}},
      {"Space", true, {.handBrake = true}},
      {"h", true, {.horn = true}},
      {"Escape", false, {}},
      {"Enter", false, {}},
      {"x", false, {}},
      {"", false, {}},
      {"Up ", false, {}},
  };
  for (const NameCase& c : cases) {
    Keys keys;
    EXPECT_EQ(SetKeyByName(keys, c.name, true), c.driving) << c.name;
    EXPECT_EQ(FromKeys(keys), c.want) << c.name;
    SetKeyByName(keys, c.name, false);
    EXPECT_EQ(FromKeys(keys), InputState{}) << c.name;
  }
}

}  // namespace
}  // namespace rockhaul::vehicle
