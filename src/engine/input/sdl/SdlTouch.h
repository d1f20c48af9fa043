#pragma once
#include "engine/input/InputEvent.h"

union SDL_Event;

// SDL's touch events as the engine's, for every front end that runs on SDL (desktop and web).
namespace rh::sdl {

// True for a mouse event that SDL made up from a finger: the finger's own events carry that
// touch, and taking both would press twice.
bool IsMouseFromTouch(const SDL_Event& e);

// A finger going down, moving or coming up, as the engine's event; false for every other
// event, including the touches SDL makes up from the mouse.
bool ToTouchEvent(const SDL_Event& e, TouchEvent& out);

}  // namespace rh::sdl
