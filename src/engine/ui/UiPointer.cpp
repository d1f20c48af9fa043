/*
 * Turns one pointer's presses, moves and releases into queued clicks and slider changes. Press
 * finds what to hold by a hit test, Move drags a held slider, and Release or Cancel lets go.
 * Queued work carries its own Ref and checks it when run, since the control may be gone by then.
 */
#include "engine/ui/UiPointer.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiLayout.h"

namespace rh {

void UiPointer::Move(glm::vec2 canvasPoint) {
  position_ = canvasPoint;
  over_ = true;
  if (dragging_) DragTo(canvasPoint);
}

void UiPointer::Press(glm::vec2 canvasPoint) {
  position_ = canvasPoint;
  over_ = true;
  if (engine_.OfferPress()) {
    // Taken by the screen (an opening hurried): the release clicks nothing under it.
    pressed_ = nullptr;
    dragging_ = nullptr;
    return;
  }
  UiHit hit = HitTest(engine_, canvasPoint);
  pressed_ = hit.button;
  dragging_ = hit.slider;
  if (hit.slider) {
    // The matrix from the press serves the whole drag, so moves need no new hit test and may stray
    // off the slider.
    dragToCanvas_ = hit.toCanvas;
    DragTo(canvasPoint);
  }
}

void UiPointer::Release(glm::vec2 canvasPoint) {
  position_ = canvasPoint;
  Ref<Button> pressed = pressed_;
  pressed_ = nullptr;
  dragging_ = nullptr;
  if (!pressed || HitTest(engine_, canvasPoint).button != pressed.get()) return;
  engine_.QueueInput([pressed] {
    if (Button* b = pressed.get()) b->Click();
  });
}

void UiPointer::Leave() {
  over_ = false;
}

void UiPointer::Cancel() {
  pressed_ = nullptr;
  dragging_ = nullptr;
  over_ = false;
}

Button* UiPointer::Hovered() const {
  return over_ ? HitTest(engine_, position_).button : nullptr;
}

void UiPointer::DragTo(glm::vec2 canvasPoint) {
  Ref<Slider> slider = dragging_;
  float value = SliderValueAt(*slider, dragToCanvas_, canvasPoint);
  engine_.QueueInput([slider, value] {
    if (Slider* s = slider.get(); s && s->isActiveAndEnabled()) s->setValue(value);
  });
}

}  // namespace rh
