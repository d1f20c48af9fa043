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

// The last flag marks a held key's repeat. With it false this is a fresh press, which both records
// the press and holds the key down.
rh::KeyEvent Down(Key k) {
  return {k, true, false};
}
// Sent without a Down before it, a repeat gives neither a press nor a held key, so a row that
// wants the key held must send Down first.
rh::KeyEvent Repeat(Key k) {
  return {k, true, true};
}
// Ends the hold but leaves the press already recorded for this frame, as the "letting go" row
// shows.
rh::KeyEvent Up(Key k) {
  return {k, false, false};
}
rh::PadButtonEvent Press(PadButton b) {
  return {b, true};
}
rh::PadButtonEvent Release(PadButton b) {
  return {b, false};
}
// The value is where the axis now stands, not a change, so a later Move to 0 puts the control back
// at rest.
rh::PadAxisEvent Move(PadAxis a, float value) {
  return {a, value};
}

// One row: its events go in order into a fresh InputActions, then the held state of each source
// and the presses of both together are compared.
struct Case {
  const char* what;
  std::vector<rh::InputEvent> events;
  // Fields a row doesn't name are at rest, and whole states are compared, so {.throttle = 1} also
  // demands that the key neither steers, brakes nor sounds the horn.
  InputState keyboard, pad;  // what each source gives the vehicle
  // Listed in the order of kAllActions, not of the events, since the vectors are compared element
  // by element.
  std::vector<Action> pressed;
};

// Pressed() reports in this order, so moving an entry here changes what the rows below must list.
constexpr Action kAllActions[] = {
    Action::kLeft, Action::kRight, Action::kForward, Action::kBack,    Action::kHandBrake,
    Action::kHorn, Action::kPause, Action::kDrill,   Action::kConfirm, Action::kGoBack};
// A new action stops the build until it is listed above. Only the number of entries is checked;
// their order and any repeated entry are not.
static_assert(std::size(kAllActions) == static_cast<size_t>(Action::kCount));

// The actions pressed, in the order of the enum.
std::vector<Action> Pressed(const InputActions& actions) {
  std::vector<Action> out;
  // Walking the list rather than the events gives each action at most once. Esc alone yields two
  // entries, kPause and then kGoBack.
  for (Action a : kAllActions)
    if (actions.pressed(a)) out.push_back(a);
  return out;
}

TEST(InputActions, KeysAndPadControlsDoWhatTheirBindingsSay) {
  // Keyboard and pad expectations are separate columns, so a control that reached the wrong source
  // would fail its row even with the right value.
  const Case cases[] = {
      {"nothing yet", {}, {}, {}, {}},
      {"Up drives", {Down(Key::kUp)}, {.throttle = 1}, {}, {Action::kForward}},
      {"W drives", {Down(Key::kW)}, {.throttle = 1}, {}, {Action::kForward}},
      {"Down backs", {Down(Key::kDown)}, {.throttle = -1}, {}, {Action::kBack}},
      {"S backs", {Down(Key::kS)}, {.throttle = -1}, {}, {Action::kBack}},
      {"Left steers left", {Down(Key::kLeft)}, {.steer = -1}, {}, {Action::kLeft}},
      {"A steers left", {Down(Key::kA)}, {.steer = -1}, {}, {Action::kLeft}},
      {"Right steers right", {Down(Key::kRight)}, {.steer = 1}, {}, {Action::kRight}},
      {"D steers right", {Down(Key::kD)}, {.steer = 1}, {}, {Action::kRight}},
      {"Space is the hand brake",
       {Down(Key::kSpace)},
       {.handBrake = true},
       {},
       {Action::kHandBrake}},
      {"H is the horn", {Down(Key::kH)}, {.horn = true}, {}, {Action::kHorn}},
      {"Esc pauses, or goes back, and drives nothing",
       {Down(Key::kEscape)},
       {},
       {},
       {Action::kPause, Action::kGoBack}},
      {"Enter confirms and drives nothing", {Down(Key::kEnter)}, {}, {}, {Action::kConfirm}},
      {"letting go",
       {Down(Key::kUp), Down(Key::kH), Up(Key::kUp), Up(Key::kH)},
       {},
       {},
       {Action::kForward, Action::kHorn}},
      {"a held key's repeats",
       {Down(Key::kUp), Repeat(Key::kUp)},
       {.throttle = 1},
       {},
       {Action::kForward}},
      {"a repeat is no press of its own", {Repeat(Key::kUp), Repeat(Key::kEscape)}, {}, {}, {}},
      // Two keys of one action share it: letting go of either lets go of it.
      {"two keys, one let go",
       {Down(Key::kLeft), Down(Key::kA), Up(Key::kA)},
       {},
       {},
       {Action::kLeft}},
      {"keys bound to nothing", {Down(Key::kTab), Down(Key::kX), Down(Key::k1)}, {}, {}, {}},
      {"pad A is the hand brake and confirms",
       {Press(PadButton::kA)},
       {},
       {.handBrake = true},
       {Action::kHandBrake, Action::kConfirm}},
      {"pad B pauses, or goes back, like Esc",
       {Press(PadButton::kB)},
       {},
       {},
       {Action::kPause, Action::kGoBack}},
      {"pad Y is the horn", {Press(PadButton::kY)}, {}, {.horn = true}, {Action::kHorn}},
      {"pad Start pauses", {Press(PadButton::kStart)}, {}, {}, {Action::kPause}},
      {"the drill's E and pad X drive nothing",
       {Down(Key::kE), Press(PadButton::kX)},
       {},
       {},
       {Action::kDrill}},
      // The d-pad walks a screen's buttons; a level's vehicle is steered by the stick.
      {"the d-pad moves and drives nothing",
       {Press(PadButton::kDpadUp), Press(PadButton::kDpadDown), Press(PadButton::kDpadLeft),
        Press(PadButton::kDpadRight)},
       {},
       {},
       {Action::kLeft, Action::kRight, Action::kForward, Action::kBack}},
      {"pad buttons bound to nothing",
       {Press(PadButton::kBack), Press(PadButton::kGuide), Press(PadButton::kLeftShoulder)},
       {},
       {},
       {}},
      {"the left stick steers", {Move(PadAxis::kLeftX, 1)}, {}, {.steer = 1}, {}},
      {"the left stick, to the left", {Move(PadAxis::kLeftX, -1)}, {}, {.steer = -1}, {}},
      {"the right trigger drives", {Move(PadAxis::kRightTrigger, 1)}, {}, {.throttle = 1}, {}},
      {"the left trigger brakes", {Move(PadAxis::kLeftTrigger, 1)}, {}, {.throttle = -1}, {}},
      {"axes bound to nothing",
       {Move(PadAxis::kLeftY, 1), Move(PadAxis::kRightX, 1), Move(PadAxis::kRightY, -1)},
       {},
       {},
       {}},
      {"the pad back at rest",
       {Press(PadButton::kA), Move(PadAxis::kLeftX, 1), Release(PadButton::kA),
        Move(PadAxis::kLeftX, 0)},
       {},
       {},
       {Action::kHandBrake, Action::kConfirm}},
      {"keyboard and pad kept apart",
       {Down(Key::kSpace), Down(Key::kUp), Press(PadButton::kY), Move(PadAxis::kLeftX, -1)},
       {.throttle = 1, .handBrake = true},
       {.steer = -1, .horn = true},
       {Action::kForward, Action::kHandBrake, Action::kHorn}},
  };
  for (const Case& c : cases) {
    // Made anew for each row, because a key left down by one row would otherwise still be held in
    // the next.
    InputActions actions;
    // No EndFrame is called between events, so a whole row counts as one frame and its presses add
    // up. That is why the pad back at rest still shows the hand brake and confirm.
    for (const rh::InputEvent& e : c.events) actions.Apply(e);
    EXPECT_EQ(FromKeys(actions.keys()), c.keyboard) << c.what;
    EXPECT_EQ(FromPad(actions.pad()), c.pad) << c.what;
    EXPECT_EQ(Pressed(actions), c.pressed) << c.what;
  }
}

// A press and a hold are kept separately: one event sets both, EndFrame clears only the press, and
// the hold waits for its own release event.
TEST(InputActions, PressesLastOneFrameAndHeldKeysStay) {
  InputActions actions;
  actions.Apply(Down(Key::kEscape));
  actions.Apply(Down(Key::kSpace));
  actions.Apply(Press(PadButton::kY));
  EXPECT_TRUE(actions.pressed(Action::kPause));
  EXPECT_TRUE(actions.pressed(Action::kHandBrake));
  EXPECT_TRUE(actions.pressed(Action::kHorn));
  // One call ends the presses of keys and pad alike; no release event has been sent, so the holds
  // checked below must survive it.
  actions.EndFrame();
  EXPECT_FALSE(actions.pressed(Action::kPause));
  EXPECT_FALSE(actions.pressed(Action::kHandBrake));
  EXPECT_FALSE(actions.pressed(Action::kHorn));
  EXPECT_TRUE(actions.keys().handBrake) << "still held";
  EXPECT_TRUE(actions.pad().horn) << "still held";
}

// A scenario's `key NAME` and `pad BUTTON` name the keys and buttons as the bindings know them.
TEST(InputActions, KeysAndPadButtonsByName) {
  // Here bound asks whether some action uses the key, and want what holding it gives the vehicle.
  // They differ for Escape, enter and E, which are bound yet drive nothing.
  struct NameCase {
    const char* name;
    bool bound;
    InputState want;  // held down
  } keys[] = {
      {"Up", true, {.throttle = 1}},
      {"w", true, {.throttle = 1}},
      {"DOWN", true, {.throttle = -1}},
      {"left", true, {.steer = -1}},
      {"D", true, {.steer = 1}},
      {"Space", true, {.handBrake = true}},
      {"h", true, {.horn = true}},
      {"Escape", true, {}},
      {"enter", true, {}},
      {"E", true, {}},
      {"x", false, {}},
      {"Tab", false, {}},
      {"", false, {}},
      {"Up ", false, {}},
  };
  for (const NameCase& c : keys) {
    // Names match whatever their case, as "w" and "DOWN" show, but they are not trimmed: "Up "
    // with its trailing space finds no bound key.
    const Key key = rh::KeyFromName(c.name);
    EXPECT_EQ(InputActions::Binds(key), c.bound) << c.name;
    InputActions actions;
    // Applied for the unbound names too, so that whatever key such a name yields is shown to leave
    // the vehicle's input at rest.
    actions.Apply(Down(key));
    EXPECT_EQ(FromKeys(actions.keys()), c.want) << c.name;
  }
  // Unlike the keys' table, known only says that the name is a button's. RIGHTSHOULDER is looked
  // up by name without any claim that an action uses it.
  struct ButtonCase {
    const char* name;
    bool known;
    PadButton button;
  } buttons[] = {
      {"A", true, PadButton::kA},
      {"start", true, PadButton::kStart},
      {"DpadLeft", true, PadButton::kDpadLeft},
      {"RIGHTSHOULDER", true, PadButton::kRightShoulder},
      {"Dpad", false, {}},
      {"", false, {}},
  };
  for (const ButtonCase& c : buttons) {
    // Starts as a value no row expects, so a lookup that reported success without filling it in
    // would fail the comparison below.
    PadButton found = PadButton::kCount;
    EXPECT_EQ(rh::PadButtonFromName(c.name, found), c.known) << c.name;
    // What a failed lookup leaves in found is not checked, and the button given in such a row is
    // only a filler.
    if (c.known) {
      EXPECT_EQ(found, c.button) << c.name;
    }
  }
}

}  // namespace
}  // namespace rockhaul::vehicle
