#pragma once

union SDL_Event;

namespace rh {
class UiPointers;
}
namespace rh::gl {
class Window;
}

namespace rockhaul {

class AdCard;
class DevOverlay;

// Every input event passes the developer overlay first and every mouse and finger event then
// the advertisement card, caught as SDL queues it, so that none can slip past either to the
// game. Each finger is a pointer of its own; the mouse events SDL makes up from a finger are
// dropped before anything sees them.
class MouseRouting {
 public:
  MouseRouting(const rh::gl::Window& window, AdCard& card, rh::UiPointers& pointers,
               DevOverlay& overlay);
  ~MouseRouting();
  MouseRouting(const MouseRouting&) = delete;
  MouseRouting& operator=(const MouseRouting&) = delete;

  // True when the event was taken here (by the overlay, the card or the game's pointer) and
  // is not queued.
  bool Take(const SDL_Event& e);
  // Whether the mouse or a finger was used since the last call (the keys' focus frame goes).
  bool TakePointerUse();

 private:
  const rh::gl::Window& window_;
  AdCard& card_;
  rh::UiPointers& pointers_;
  DevOverlay& overlay_;
  bool pointerUsed_ = false;
};

}  // namespace rockhaul
