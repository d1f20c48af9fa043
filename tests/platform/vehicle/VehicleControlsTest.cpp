// The on-screen driving controls: which layout each control mode shows, and what holding its
// buttons, pedals and wheel gives the vehicle.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "platform/vehicle/ControlMode.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/TouchControl.h"
#include "platform/vehicle/VehicleInput.h"

namespace rockhaul::vehicle {
namespace {

// Builds the six buttons and the wheel under one DrivingControls root. The tests choose a mode,
// run a frame, say which controls are held, run another frame and then read the on-screen input.
class OnScreenControls : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    // Input is kept outside the fixture and would carry over from an earlier test, so it is
    // cleared before as well as after.
    ResetInput();
    rh::GameObject& root = engine.CreateObject("Controls");
    root.AddComponent<DrivingControls>();
    for (const char* action : {"left", "right", "accelerate", "brake", "gas", "brakePedal"}) {
      rh::GameObject& o = root.CreateChild(action);
      o.AddComponent<rh::Button>();
      // The action string ties a control to its job; the same word names the object and is its key
      // in the map.
      o.AddComponent<TouchControl>().action = action;
      controls[action] = &o;
    }
    rh::GameObject& wheel = root.CreateChild("wheel");
    auto& slider = wheel.AddComponent<rh::Slider>();
    // With this range the wheel's middle is 0 and its value serves directly as steering: 0.5 on
    // the slider is expected as a steer of 0.5.
    slider.minValue = -1;
    slider.maxValue = 1;
    wheel.AddComponent<TouchControl>().action = "wheel";
    controls["wheel"] = &wheel;
  }
  void TearDown() override {
    // The held controls are pointers to objects of this fixture's engine, which is destroyed after
    // TearDown, so they are dropped first.
    SetHeldControls(nullptr, nullptr);
    ResetInput();
    ResetControlMode();
  }
  const rh::Button* ButtonOf(const std::string& action) {
    // Takes only names made in SetUp: for any other the map would add a null entry, which is then
    // dereferenced.
    return controls[action]->GetComponent<rh::Button>();
  }
  rh::Slider& Wheel() { return *controls["wheel"]->GetComponent<rh::Slider>(); }

  rh::Engine engine;
  std::map<std::string, rh::GameObject*> controls;
};

TEST_F(OnScreenControls, EachModeShowsItsLayoutAndHoldingDrives) {
  struct Case {
    int mode;
    const char* held;  // the button held, or "wheel" for a drag
    float wheelAt;
    // Filled by position: throttle comes first and steer second, so {0, -1, ...} is a turn to the
    // left.
    InputState want;
  };
  const Case cases[] = {
      {kTouchButtons, "accelerate", 0, {1, 0, 0, false, false}},
      {kTouchButtons, "brake", 0, {-1, 0, 0, false, false}},
      {kTouchButtons, "left", 0, {0, -1, 0, false, false}},
      {kGyroscope, "right", 0, {0, 1, 0, false, false}},
      {kJoystick, "accelerate", 0, {1, 0, 0, false, false}},
      // The pedals are hidden outside steering-wheel mode: holding one does nothing.
      {kTouchButtons, "gas", 0, {}},
      {kSteeringWheel, "gas", 0, {1, 0, 0, false, false}},
      {kSteeringWheel, "brakePedal", 0, {-1, 0, 0, false, false}},
      {kSteeringWheel, "wheel", 0.5f, {0, 0.5f, 0, false, false}},
      {kSteeringWheel, "accelerate", 0, {}},
  };
  // All rows share one engine, so each ends by letting go and checking for rest before the next
  // changes the mode.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + ", " + c.held);
    SetControlMode(c.mode);
    SetHeldControls(nullptr, nullptr);
    // The layout follows the mode during a frame; the visibility checks below need this one to
    // have run.
    engine.Frame(1.0 / 60);
    bool wheelMode = c.mode == kSteeringWheel;
    for (const char* a : {"left", "right", "accelerate", "brake"})
      EXPECT_EQ(controls[a]->activeSelf(), !wheelMode) << a;
    for (const char* a : {"gas", "brakePedal", "wheel"})
      EXPECT_EQ(controls[a]->activeSelf(), wheelMode) << a;

    if (std::string(c.held) == "wheel") {
      // The value is set as a drag would leave it and the slider is reported held before the next
      // frame, since a wheel nobody holds goes back to 0.
      Wheel().setValue(c.wheelAt);
      SetHeldControls(nullptr, &Wheel());
    } else {
      // Also done for a button its mode hides, such as the gas pedal with touch buttons, which
      // must then give no input.
      SetHeldControls(ButtonOf(c.held), nullptr);
    }
    engine.Frame(1.0 / 60);
    EXPECT_EQ(InputOf(InputSource::kOnScreen), c.want);
    // Let go, nothing is held and the wheel is back in the middle.
    SetHeldControls(nullptr, nullptr);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(InputOf(InputSource::kOnScreen), InputState{});
    EXPECT_EQ(Wheel().value(), 0.0f);
  }
}

TEST_F(OnScreenControls, HidingTheControlsLetsGo) {
  SetControlMode(kTouchButtons);
  engine.Frame(1.0 / 60);
  SetHeldControls(ButtonOf("accelerate"), nullptr);
  engine.Frame(1.0 / 60);
  // Makes sure there is a throttle to lose; otherwise the check for rest below would prove
  // nothing.
  ASSERT_EQ(InputOf(InputSource::kOnScreen).throttle, 1.0f);
  // Hides the root that carries DrivingControls. No frame runs before the next check, so hiding
  // must itself clear the input.
  controls["accelerate"]->parent()->SetActive(false);
  EXPECT_EQ(InputOf(InputSource::kOnScreen), InputState{});
}

// A finger on each control: one steers while the other holds the pedal.
TEST_F(OnScreenControls, EveryHeldControlDrivesAtOnce) {
  struct Case {
    int mode;
    // Never empty, as the trace message reads the first entry.
    std::vector<const char*> held;
    bool wheel;  // a finger on the wheel, at 0.5
    InputState want;
  };
  // Contributions on one axis add up: left and right together give -1 + 1 = 0 steer while
  // accelerate still gives a throttle of 1.
  const Case cases[] = {
      {kTouchButtons, {"left", "accelerate"}, false, {1, -1, 0, false, false}},
      {kTouchButtons, {"brake", "right"}, false, {-1, 1, 0, false, false}},
      {kTouchButtons, {"left", "right", "accelerate"}, false, {1, 0, 0, false, false}},
      {kSteeringWheel, {"gas"}, true, {1, 0.5f, 0, false, false}},
      {kSteeringWheel, {"brakePedal"}, true, {-1, 0.5f, 0, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + ", " + c.held[0]);
    SetControlMode(c.mode);
    engine.Frame(1.0 / 60);
    HeldControls held;
    for (const char* a : c.held) held.buttons.push_back(ButtonOf(a));
    if (c.wheel) {
      Wheel().setValue(0.5f);
      held.sliders.push_back(&Wheel());
    }
    SetHeldControls(held);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(InputOf(InputSource::kOnScreen), c.want);
    // The pedal's finger still down, the wheel's lifted: the wheel springs back alone.
    if (c.wheel) {
      held.sliders.clear();
      // Each call replaces the whole set of held controls, so passing the pedal without the slider
      // is how one finger of two is lifted.
      SetHeldControls(held);
      engine.Frame(1.0 / 60);
      EXPECT_EQ(InputOf(InputSource::kOnScreen).steer, 0.0f);
      EXPECT_EQ(InputOf(InputSource::kOnScreen).throttle, c.want.throttle);
    }
    SetHeldControls(nullptr, nullptr);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(InputOf(InputSource::kOnScreen), InputState{});
  }
}

}  // namespace
}  // namespace rockhaul::vehicle
