/*
 * Table-driven checks of the lookup from key name to key and of which input events count as a
 * press. Rows are independent: the loops use EXPECT, so a wrong row prints its label and the rest
 * still run.
 */
#include "engine/input/InputEvent.h"

#include <gtest/gtest.h>

namespace rh {
namespace {

TEST(KeyNames, NameTheKeysInAnyCaseAndNothingElse) {
  struct Case {
    const char* name;
    // kUnknown marks a name that must be refused: matching ignores case but takes the whole name,
    // so "Lef" and "Left " both fail.
    Key want;
  } cases[] = {
      {"Left", Key::kLeft},     {"LEFT", Key::kLeft},
      {"right", Key::kRight},   {"Up", Key::kUp},
      {"down", Key::kDown},     {"a", Key::kA},
      {"A", Key::kA},           {"h", Key::kH},
      {"Z", Key::kZ},           {"0", Key::k0},
      {"9", Key::k9},           {"Space", Key::kSpace},
      {"enter", Key::kEnter},   {"Escape", Key::kEscape},
      {"Tab", Key::kTab},       {"Backspace", Key::kBackspace},
      {"", Key::kUnknown},      {"Lef", Key::kUnknown},
      {"Left ", Key::kUnknown}, {"ab", Key::kUnknown},
      {"F11", Key::kUnknown},   {"-", Key::kUnknown},
      {"Esc", Key::kUnknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(KeyFromName(c.name)), static_cast<int>(c.want)) << c.name;
}

TEST(Presses, AreKeysAndPadButtonsGoingDownOnly) {
  struct Case {
    const char* what;
    InputEvent event;
    // A held key's repeat is also "down", so the down flag alone cannot decide this.
    bool press;
  } cases[] = {
      {"key down", KeyEvent{Key::kEnter, true, false}, true},
      {"key repeat", KeyEvent{Key::kEnter, true, true}, false},
      {"key up", KeyEvent{Key::kEnter, false, false}, false},
      {"pad button down", PadButtonEvent{PadButton::kA, true}, true},
      {"pad button up", PadButtonEvent{PadButton::kA, false}, false},
      {"stick moved", PadAxisEvent{PadAxis::kLeftX, 1.0f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPress(c.event), c.press) << c.what;
}

}  // namespace
}  // namespace rh
