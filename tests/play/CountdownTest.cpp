/*
 * Checks how a time in seconds is written out, then steps an engine frame by frame to read the
 * same format from a countdown's label.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "play/PlayComponents.h"
#include "play/TimeText.h"
#include "play/level1timemanager.h"

namespace rockhaul {
namespace {

TEST(TimeText, MinutesAndSecondsWithTwoDigits) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Below zero both fields carry the minus sign; 6000 s is 100 minutes, so the minutes take a
  // third digit.
  const Case cases[] = {{599, "09 : 59"}, {300, "05 : 00"}, {61, "01 : 01"},   {60, "01 : 00"},
                        {59, "00 : 59"},  {0, "00 : 00"},   {-1, "-01 : -01"}, {6000, "100 : 00"}};
  for (const Case& c : cases) EXPECT_EQ(TimeText(c.seconds), c.shown) << c.seconds;
}

// The blasting countdown starts when its object is first switched on and counts on, below zero
// too, until its scene goes.
TEST(ShortCountdown, CountsFromFourWhenFirstSwitchedOn) {
  rh::Log::SetEcho(false);
  RegisterPlayComponents();
  rh::Engine e;
  rh::GameObject& display = e.CreateObject("BombTime");
  auto& text = display.AddComponent<rh::Text>();
  text.text = "authored";
  display.SetActive(false);
  auto& countdown = display.AddComponent<level1timemanager>();
  countdown.TimeText = &text;
  const double f = 1.0 / 60;
  // The first frame adds no time, the other 119 nearly two seconds, none of which may count while
  // the object is off.
  for (int i = 0; i < 120; ++i) e.Frame(i ? f : 0);
  EXPECT_EQ(text.text, "authored");

  display.SetActive(true);
  const double on = e.time().time();
  const char* shown[] = {"00 : 04", "00 : 03", "00 : 02", "00 : 01", "00 : 00", "-01 : -01"};
  // Each reading comes one frame past the whole second, once that tick is due; 1e-9 absorbs
  // rounding in the summed frame times.
  for (int s = 0; s < 6; ++s) {
    while (e.time().time() + 1e-9 < on + s + f) e.Frame(f);
    EXPECT_EQ(text.text, shown[s]) << s << " s after switching on";
  }
}

}  // namespace
}  // namespace rockhaul
