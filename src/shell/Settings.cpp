/*
 * Connects the settings buttons to one ControlsTick, which handles the first display and both
 * choices; this class keeps no state of its own.
 */
#include "shell/Settings.h"

#include "engine/core/Engine.h"
#include "shell/ControlsTick.h"
#include "shell/Loading.h"

namespace rockhaul {

namespace {
// Shared by all three calls, so the tick's positions are changed in this one place.
constexpr ControlsTick kTick{{198.0f, -155.0f, 0.0f}, {555.0f, -155.0f, 0.0f}};
}  // namespace

void Settings::Start() {
  kTick.ShowCurrent(engine());
}

void Settings::ControlsSteer() {
  kTick.ChooseSteer(engine());
}

void Settings::ControlsArrow() {
  kTick.ChooseArrow(engine());
}

void Settings::Home() {
  Loading::Relay(engine(), "Menu");
}

void Settings::Describe(rh::ClassBuilder<Settings>& c) {
  c.method("ControlsSteer", &Settings::ControlsSteer)
      .method("ControlsArrow", &Settings::ControlsArrow)
      .method("Home", &Settings::Home)
      .method("More", &Settings::More);
}

}  // namespace rockhaul
