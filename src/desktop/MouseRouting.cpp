#include "desktop/MouseRouting.h"

#include <SDL.h>

#include <glm/glm.hpp>

#include "desktop/AdCard.h"
#include "desktop/DevOverlay.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"

namespace rockhaul {

namespace {

// Mouse events come from the event pump on the main thread; other threads only push events
// of other kinds, which pass untouched.
int SDLCALL Filter(void* self, SDL_Event* e) {
  return static_cast<MouseRouting*>(self)->Take(*e) ? 0 : 1;
}

void Route(AdCard& card, rh::UiPointer& pointer, PointerAction action, Uint32 windowId, int x,
           int y) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  // Mouse positions are in window units, which differ from pixels on high-density screens.
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  glm::vec2 at =
      rh::Letterbox::Fit(pw, ph).ToCanvas({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
  RoutePointer(card, pointer, action, at);
}

}  // namespace

MouseRouting::MouseRouting(AdCard& card, rh::UiPointer& pointer, DevOverlay& overlay)
    : card_(card), pointer_(pointer), overlay_(overlay) {
  SDL_SetEventFilter(&Filter, this);
}

MouseRouting::~MouseRouting() {
  SDL_SetEventFilter(nullptr, nullptr);
}

bool MouseRouting::Take(const SDL_Event& e) {
  if (overlay_.Consume(e)) return true;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      Route(card_, pointer_, PointerAction::kMove, e.motion.windowID, e.motion.x, e.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return card_.open();
      Route(card_, pointer_,
            e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::kPress : PointerAction::kRelease,
            e.button.windowID, e.button.x, e.button.y);
      return true;
    default:
      return false;
  }
}

}  // namespace rockhaul
