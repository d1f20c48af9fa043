#pragma once
#include "desktop/AdCard.h"
#include "desktop/DesktopServices.h"
#include "desktop/DevOverlay.h"
#include "desktop/MouseRouting.h"
#include "desktop/SaveNotice.h"
#include "engine/ui/UiPointers.h"
#include "game/Game.h"
#include "platform/vehicle/PlayerControls.h"

namespace rh::gl {
class Renderer;
class Window;
}  // namespace rh::gl

namespace rockhaul {

// The game in a window with what every front end puts around it, in the order it is set up
// (it comes down in reverse): advertisement cards and the unsaved-progress notice drawn over
// each frame, the mouse and one pointer a finger on the UI behind the overlay and the card,
// keys and pad as controls.
struct PlaySession {
  PlaySession(const GameSettings& settings, rh::gl::Window& window, rh::gl::Renderer& renderer);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // The window's pending events, then the keys, pad and the on-screen controls held by any
  // pointer as this frame's driving input, and game time held while a card is up. False once
  // the window was asked to close.
  bool Input();

  rh::gl::Window& window;
  rh::gl::Renderer& renderer;
  Game game;
  rh::Engine& engine;
  AdCard card;
  SaveNotice notice;
  DesktopServices services;
  rh::UiPointers pointers;
  DevOverlay overlay;
  MouseRouting routing;
  vehicle::PlayerControls controls{vehicle::InputSource::kKeyboard, vehicle::InputSource::kGamepad};
};

}  // namespace rockhaul
