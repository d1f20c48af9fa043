/*
 * Sorts out SDL's finger and mouse events so that one touch or click is not handled twice: one
 * function spots mouse events made from a finger, the other converts real finger events.
 */
#include "engine/input/sdl/SdlTouch.h"

#include <SDL.h>

namespace rh::sdl {

bool IsMouseFromTouch(const SDL_Event& e) {
  // SDL_Event is a union, so the type decides which member's `which` may be read.
  switch (e.type) {
    case SDL_MOUSEMOTION:
      return e.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL:
      return e.wheel.which == SDL_TOUCH_MOUSEID;
    default:
      return false;
  }
}

bool ToTouchEvent(const SDL_Event& e, TouchEvent& out) {
  TouchPhase phase = TouchPhase::kDown;
  switch (e.type) {
    case SDL_FINGERDOWN:
      phase = TouchPhase::kDown;
      break;
    case SDL_FINGERMOTION:
      phase = TouchPhase::kMove;
      break;
    case SDL_FINGERUP:
      phase = TouchPhase::kUp;
      break;
    default:
      return false;
  }
  // The mouse already reaches the UI as the mouse.
  if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
  // Written only on success; on false `out` keeps its old value.
  out = TouchEvent{phase, static_cast<int64_t>(e.tfinger.touchId),
                   static_cast<int64_t>(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y};
  return true;
}

}  // namespace rh::sdl
