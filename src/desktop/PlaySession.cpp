/*
 * Joins the game, its window and its renderer into one running session. Input turns the window's
 * events into control state for the frame, and the render hook draws the game, the card, the
 * notice and the developer overlay, each over the one before.
 */
#include "desktop/PlaySession.h"

#include <string>

#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"
#include "engine/store/Store.h"
#include "platform/vehicle/VehicleInput.h"

namespace rockhaul {

PlaySession::PlaySession(const GameSettings& settings, rh::gl::Window& w, rh::gl::Renderer& r)
    : window(w),
      renderer(r),
      game(settings),
      engine(game.engine()),
      services(engine, card),
      pointers(engine),
      overlay(engine),
      routing(w, card, pointers, overlay) {
  engine.SetRenderHook([this] {
    glm::ivec2 size = window.drawableSize();
    renderer.Draw(engine, size.x, size.y, &pointers);
    // Unscaled, because Input holds game time while the card is open.
    double now = engine.time().unscaledTime();
    card.Update(now);
    renderer.DrawOverlay(card.Drawing(now), size.x, size.y);
    renderer.DrawOverlay(notice.Drawing(now), size.x, size.y);
    overlay.Draw();
  });
  engine.prefs().SetUnsavedObserver(
      [this](const std::string&) { notice.Show(engine.time().unscaledTime()); });
}

PlaySession::~PlaySession() {
  // The notice is destroyed before the game, so a report made while the game comes down must not
  // reach it.
  engine.prefs().SetUnsavedObserver(nullptr);
}

bool PlaySession::Input() {
  auto onInput = [this](const rh::InputEvent& e) {
    // A press the screen takes (hurrying its opening) means nothing more.
    if (rh::IsPress(e) && engine.OfferPress()) return;
    controls.Apply(e);
  };
  if (!window.PollEvents(pointers.mouse(), onInput)) return false;
  controls.BeforeFrame(engine);
  // Goes before the held controls are read, so that what it lets go no longer drives.
  LetGoOfFingersUnder(card, pointers);
  vehicle::SetHeldControls({pointers.HeldButtons(), pointers.DraggedSliders()});
  // Game time stands still behind an advertisement, as behind a phone's.
  engine.time().SetHeld(card.open());
  return true;
}

}  // namespace rockhaul
