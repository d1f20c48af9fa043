// Fingers through the desktop's event routing, on SDL's offscreen driver: each reaches the UI
// as a pointer of its own, and the mouse events SDL makes up from them reach nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/AdCard.h"
#include "desktop/DevOverlay.h"
#include "desktop/MouseRouting.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPointers.h"
#include "support/LeakCheckOff.h"
#include "support/ScopedEnv.h"

namespace rockhaul {
namespace {

// Each test gets its own engine, window and pair of buttons, and drives them by pushing SDL
// events. Nothing pumps the event queue: the routing acts while an event is being pushed, so a
// test can check the pointers on the very next line.
class TouchRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    rh::RegisterUiComponents();
    std::string error;
    window_ = rh::gl::Window::Open({.vsync = false}, error);
    // A skip here leaves routing_ and overlay_ null. TearDown still runs, and resetting a null
    // pointer does nothing.
    if (!window_) GTEST_SKIP() << "no window: " << error;
    overlay_ = std::make_unique<DevOverlay>(engine_);
    routing_ = std::make_unique<MouseRouting>(*window_, card_, pointers_, *overlay_);
    rh::GameObject& canvas = engine_.CreateObject("Canvas");
    canvas.AddComponent<rh::Canvas>();
    left_ = AddButton(canvas, "Left", {-480, 0});
    gas_ = AddButton(canvas, "Gas", {480, 0});
    // A frame of zero length takes the new canvas and buttons through the engine once before any
    // finger lands on them.
    engine_.Frame(0);
  }
  void TearDown() override {
    // The routing was built on the overlay, so it goes first; the window follows later, when the
    // members are destroyed.
    routing_.reset();
    overlay_.reset();
  }
  rh::Button* AddButton(rh::GameObject& canvas, const char* name, glm::vec2 at) {
    rh::GameObject& o = canvas.CreateChild(name);
    o.transform().localPosition = {at, 0.0f};
    return &o.AddComponent<rh::Button>();
  }
  // x and y are 0..1 of the window: a quarter across is canvas x -480.
  void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = window_->id();
    // SDL_PushEvent gives 1 for an event that was queued and 0 for one that an event filter took.
    // Zero therefore means the finger was handled during the push.
    EXPECT_EQ(SDL_PushEvent(&e), 0) << "a finger event was left in the queue";
  }
  void PushTouchMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.button.type = type;
    // This id is how SDL marks a mouse event it derived from a touch; a real mouse carries another
    // one.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.windowID = window_->id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    EXPECT_EQ(SDL_PushEvent(&e), 0) << "a made-up mouse event was left in the queue";
  }
  const rh::UiPointer* Finger(SDL_FingerID id) const {
    // The 1 has to match the touchId that PushFinger sends. The result is null once that finger
    // has lifted.
    return pointers_.Find(rh::PointerId::Finger(id, 1));
  }

  rh::test::LeakCheckOff leaks_;
  // Declared ahead of window_, so the variable is restored only after the window has closed.
  rh::test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
  rh::Engine engine_;
  rh::UiPointers pointers_{engine_};
  AdCard card_;
  std::unique_ptr<rh::gl::Window> window_;
  std::unique_ptr<DevOverlay> overlay_;
  std::unique_ptr<MouseRouting> routing_;
  rh::Button* left_ = nullptr;
  rh::Button* gas_ = nullptr;
};

TEST_F(TouchRouting, EachFingerHoldsItsOwnButtonAndTheMadeUpMouseIsDropped) {
  PushFinger(SDL_FINGERDOWN, 10, 0.75f, 0.5f);
  // SDL's mouse copy of the first finger, at the window's pixel under it.
  glm::ivec2 size;
  // Fingers travel as fractions of the window but mouse events as window coordinates, so three
  // quarters of the width is the same spot as the finger's 0.75.
  SDL_GetWindowSize(SDL_GetWindowFromID(window_->id()), &size.x, &size.y);
  PushTouchMouse(SDL_MOUSEBUTTONDOWN, size.x * 3 / 4, size.y / 2);
  PushFinger(SDL_FINGERDOWN, 20, 0.25f, 0.5f);
  ASSERT_NE(Finger(10), nullptr);
  ASSERT_NE(Finger(20), nullptr);
  EXPECT_EQ(Finger(10)->pressed(), gas_);
  EXPECT_EQ(Finger(20)->pressed(), left_);
  EXPECT_EQ(pointers_.mouse().pressed(), nullptr) << "the made-up mouse pressed too";

  // The steering finger slides off and lifts; the gas finger keeps its hold.
  PushFinger(SDL_FINGERMOTION, 20, 0.5f, 0.9f);
  PushFinger(SDL_FINGERUP, 20, 0.5f, 0.9f);
  // The release that SDL copies from a touch must be dropped as well: it lands on the gas button,
  // which the first finger still holds.
  PushTouchMouse(SDL_MOUSEBUTTONUP, size.x * 3 / 4, size.y / 2);
  EXPECT_EQ(Finger(20), nullptr);
  EXPECT_TRUE(pointers_.Holds(gas_));
  EXPECT_FALSE(pointers_.Holds(left_));
  PushFinger(SDL_FINGERUP, 10, 0.75f, 0.5f);
  EXPECT_EQ(pointers_.fingersDown(), 0u);
}

TEST_F(TouchRouting, LosingTheFocusLetsGoOfTheFingersButNotTheMouse) {
  PushFinger(SDL_FINGERDOWN, 10, 0.75f, 0.5f);
  // This press goes straight to the pointers, without an SDL event, and lands on the left button
  // at canvas x -480.
  pointers_.Press(rh::PointerId::Mouse(), {-480, 0});
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = window_->id();
  SDL_PushEvent(&e);
  // Discards the focus event if it was queued, so the results below can only come from what
  // happened during the push.
  SDL_FlushEvent(SDL_WINDOWEVENT);
  EXPECT_EQ(pointers_.fingersDown(), 0u);
  EXPECT_FALSE(pointers_.Holds(gas_));
  EXPECT_EQ(pointers_.mouse().pressed(), left_);
}

}  // namespace
}  // namespace rockhaul
