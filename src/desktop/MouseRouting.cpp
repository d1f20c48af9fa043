#include "desktop/MouseRouting.h"

#include <SDL.h>

#include <glm/glm.hpp>

#include "desktop/AdCard.h"
#include "desktop/DevOverlay.h"
#include "engine/render/gl/Window.h"
#include "engine/ui/UiPointer.h"

namespace rockhaul {

namespace {

// Mouse events come from the event pump on the main thread; other threads only push events
// of other kinds, which pass untouched.
int SDLCALL Filter(void* self, SDL_Event* e) {
  return static_cast<MouseRouting*>(self)->Take(*e) ? 0 : 1;
}

void Route(const rh::gl::Window& window, AdCard& card, rh::UiPointer& pointer, PointerAction action,
           Uint32 windowId, int x, int y) {
  if (windowId != window.id()) return;
  RoutePointer(card, pointer, action, window.ToCanvas(x, y));
}

}  // namespace

MouseRouting::MouseRouting(const rh::gl::Window& window, AdCard& card, rh::UiPointer& pointer,
                           DevOverlay& overlay)
    : window_(window), card_(card), pointer_(pointer), overlay_(overlay) {
  SDL_SetEventFilter(&Filter, this);
}

MouseRouting::~MouseRouting() {
  SDL_SetEventFilter(nullptr, nullptr);
}

bool MouseRouting::Take(const SDL_Event& e) {
  if (overlay_.Consume(e)) return true;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      Route(window_, card_, pointer_, PointerAction::kMove, e.motion.windowID, e.motion.x,
            e.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return card_.open();
      Route(window_, card_, pointer_,
            e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::kPress : PointerAction::kRelease,
            e.button.windowID, e.button.x, e.button.y);
      return true;
    default:
      return false;
  }
}

}  // namespace rockhaul
