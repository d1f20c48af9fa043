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
  engine.prefs().SetUnsavedObserver(nullptr);
}

bool PlaySession::Input() {
  if (!window.PollEvents(pointers.mouse(), [this](const rh::InputEvent& e) { controls.Apply(e); }))
    return false;
  vehicle::Keys keys = controls.keys();
  vehicle::Pad pad = controls.pad();
  shortcuts.Apply(engine, controls, keys, pad);
  vehicle::SetInput(vehicle::InputSource::kKeyboard, vehicle::FromKeys(keys));
  vehicle::SetInput(vehicle::InputSource::kGamepad, vehicle::FromPad(pad));
  LetGoOfFingersUnder(card, pointers);
  vehicle::SetHeldControls({pointers.HeldButtons(), pointers.DraggedSliders()});
  return true;
}

}  // namespace rockhaul
