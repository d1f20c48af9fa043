// SDL's finger events as the engine's, and the mouse events SDL makes up from a finger.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/sdl/SdlTouch.h"

namespace rh::sdl {
namespace {

// The event starts zeroed, so fields not set here read as 0. SDL_Event is a union whose members
// all begin with the type, so writing it through tfinger also sets e.type.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(SdlTouch, FingersBecomeTheEnginesTouchEvents) {
  struct Case {
    const char* what;
    SDL_Event event;
    bool taken;
    // Compared only when taken is true; refused rows leave it empty.
    TouchEvent want;
  } cases[] = {
      {"down",
       Finger(SDL_FINGERDOWN, 3, 11, 0.25f, 0.75f),
       true,
       {TouchPhase::kDown, 3, 11, 0.25f, 0.75f}},
      {"move",
       Finger(SDL_FINGERMOTION, 3, 11, 0.5f, 0.5f),
       true,
       {TouchPhase::kMove, 3, 11, 0.5f, 0.5f}},
      {"up", Finger(SDL_FINGERUP, 0, 2, 1.0f, 0.0f), true, {TouchPhase::kUp, 0, 2, 1.0f, 0.0f}},
      {"a touch made up from the mouse",
       Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f),
       false,
       {}},
      {"a gesture", Finger(SDL_MULTIGESTURE, 3, 11, 0.5f, 0.5f), false, {}},
  };
  for (const Case& c : cases) {
    TouchEvent got;
    EXPECT_EQ(ToTouchEvent(c.event, got), c.taken) << c.what;
    // After a refusal only the return value is checked, so the test does not pin what got holds.
    if (c.taken) {
      EXPECT_EQ(got, c.want) << c.what;
    }
  }
}

TEST(SdlTouch, OnlyTheMouseEventsMadeUpFromAFingerAreMarked) {
  SDL_Event motion{};
  motion.motion.type = SDL_MOUSEMOTION;
  SDL_Event press{};
  press.button.type = SDL_MOUSEBUTTONDOWN;
  SDL_Event release{};
  release.button.type = SDL_MOUSEBUTTONUP;
  // Pointers, so the write to which changes the event itself and the same event is asked twice:
  // first with which at 0, then as SDL_TOUCH_MOUSEID.
  for (SDL_Event* e : {&motion, &press, &release}) {
    EXPECT_FALSE(IsMouseFromTouch(*e)) << "the real mouse, type " << e->type;
    (e->type == SDL_MOUSEMOTION ? e->motion.which : e->button.which) = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(IsMouseFromTouch(*e)) << "made up from a finger, type " << e->type;
  }
  // A genuine finger event is not a mouse event, so it must not be marked either.
  SDL_Event finger = Finger(SDL_FINGERDOWN, 1, 1, 0, 0);
  EXPECT_FALSE(IsMouseFromTouch(finger));
}

}  // namespace
}  // namespace rh::sdl
