/*
 * Runs the blink component on a bare engine with two plain objects, stepping time by sixtieths of
 * a second and checking that exactly one object is active at each sampled moment.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/ShellComponents.h"
#include "shell/SplashimageOnoff.h"

namespace rockhaul {
namespace {

TEST(Splash, BlinksInHalvesOfOneAndAHalfSeconds) {
  rh::Log::SetEcho(false);
  RegisterShellComponents();  // delayed calls go by registered method name
  rh::Engine e;
  rh::GameObject& first = e.CreateObject("Spalsh1");
  rh::GameObject& second = e.CreateObject("spalash2");
  auto& blink = e.CreateObject("Splash").AddComponent<SplashimageOnoff>();
  blink.Spalsh1 = &first;
  blink.spalash2 = &second;
  e.Frame(0);

  // (time, first shown) sampled one frame either side of each switch
  struct Sample {
    double t;
    bool firstShown;
  };
  const double f = 1.0 / 60;
  const Sample samples[] = {{0.0, true}, {1.5 - f, true}, {1.5, false}, {3.0 - f, false},
                            {3.0, true}, {4.5, false},    {6.0, true},  {7.5 - f, true}};
  // Time only moves forward across samples, so they must stay in ascending order. The 1e-9 keeps
  // rounding in the summed steps from adding a frame.
  for (const Sample& s : samples) {
    while (e.time().time() + 1e-9 < s.t) e.Frame(f);
    EXPECT_EQ(first.activeSelf(), s.firstShown) << "at " << s.t;
    EXPECT_EQ(second.activeSelf(), !s.firstShown) << "at " << s.t;
  }
}

}  // namespace
}  // namespace rockhaul
