/*
 * Installs an SDL event filter that decides, as each event is about to be queued, who gets it.
 * Take drops mouse events made up from touches, offers the rest to the developer overlay, then
 * turns fingers, mouse motion and the left button into pointer actions for RoutePointer, in canvas
 * coordinates. What Take claims never enters the queue. pointerUsed_ notes pointer activity until
 * TakePointerUse reads it.
 */
#include "desktop/MouseRouting.h"

#include <utility>

#include <SDL.h>

#include <glm/glm.hpp>

#include "desktop/AdCard.h"
#include "desktop/DevOverlay.h"
#include "engine/input/sdl/SdlTouch.h"
#include "engine/render/gl/Window.h"
#include "engine/ui/UiPointers.h"

namespace rockhaul {

namespace {

// Mouse events come from the event pump on the main thread; other threads only push events
// of other kinds, which pass untouched.
int SDLCALL Filter(void* self, SDL_Event* e) {
  // SDL drops an event when its filter returns 0 and queues it on 1, hence the inversion.
  return static_cast<MouseRouting*>(self)->Take(*e) ? 0 : 1;
}

void Route(const rh::gl::Window& window, AdCard& card, rh::UiPointers& pointers,
           PointerAction action, Uint32 windowId, int x, int y) {
  // Mouse coordinates are relative to the window the event names, so this window cannot convert
  // another's.
  if (windowId != window.id()) return;
  RoutePointer(card, pointers, action, window.ToCanvas(x, y));
}

PointerAction ActionOf(rh::TouchPhase phase) {
  switch (phase) {
    case rh::TouchPhase::kDown:
      return PointerAction::kPress;
    case rh::TouchPhase::kMove:
      return PointerAction::kMove;
    case rh::TouchPhase::kUp:
      return PointerAction::kRelease;
    case rh::TouchPhase::kCancel:
      break;
  }
  return PointerAction::kCancel;
}

// A finger with no window under it (0) can only be on ours: there is one.
void RouteFinger(const rh::gl::Window& window, AdCard& card, rh::UiPointers& pointers,
                 const rh::TouchEvent& touch, Uint32 windowId) {
  if (windowId != 0 && windowId != window.id()) return;
  RoutePointer(card, pointers, ActionOf(touch.phase), window.TouchToCanvas(touch.x, touch.y),
               rh::PointerId::Finger(touch.finger, touch.device));
}

}  // namespace

MouseRouting::MouseRouting(const rh::gl::Window& window, AdCard& card, rh::UiPointers& pointers,
                           DevOverlay& overlay)
    : window_(window), card_(card), pointers_(pointers), overlay_(overlay) {
  // SDL keeps the bare pointer, so this object must stay at its address for as long as the filter
  // is set.
  SDL_SetEventFilter(&Filter, this);
}

MouseRouting::~MouseRouting() {
  // Otherwise SDL would go on calling Take on a destroyed object.
  SDL_SetEventFilter(nullptr, nullptr);
}

bool MouseRouting::Take(const SDL_Event& e) {
  // Checked first, or one touch would act twice: as a finger and as a mouse.
  if (rh::sdl::IsMouseFromTouch(e)) return true;
  if (overlay_.Consume(e)) return true;
  if (rh::TouchEvent touch; rh::sdl::ToTouchEvent(e, touch)) {
    RouteFinger(window_, card_, pointers_, touch, e.tfinger.windowID);
    pointerUsed_ = true;
    return true;
  }
  // Without the focus the fingers' ups may go elsewhere: a held pedal would stay down.
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
      e.window.windowID == window_.id())
    pointers_.CancelFingers();
  // A focus loss is not claimed above: it falls to the default here and is still queued.
  switch (e.type) {
    case SDL_MOUSEMOTION:
      pointerUsed_ = true;
      Route(window_, card_, pointers_, PointerAction::kMove, e.motion.windowID, e.motion.x,
            e.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Other buttons do nothing to the UI, but while the card is open they are swallowed so that
      // they don't reach the game behind it.
      if (e.button.button != SDL_BUTTON_LEFT) return card_.open();
      pointerUsed_ = true;
      Route(window_, card_, pointers_,
            e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::kPress : PointerAction::kRelease,
            e.button.windowID, e.button.x, e.button.y);
      return true;
    default:
      return false;
  }
}

bool MouseRouting::TakePointerUse() {
  return std::exchange(pointerUsed_, false);
}

}  // namespace rockhaul
