#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace rh {

class Engine;

// The mouse over the UI, in canvas units. A button clicks when the press and the release are
// both on it; a slider follows the pointer from the press until the release. What a click or a
// drag does runs in the input phase of the next frame, like every other input. A press is
// first offered to the engine's press takers; one they take reaches no button.
class UiPointer {
 public:
  explicit UiPointer(Engine& engine) : engine_(engine) {}

  void Move(glm::vec2 canvasPoint);
  void Press(glm::vec2 canvasPoint);
  void Release(glm::vec2 canvasPoint);
  // The pointer left the window: nothing is under it until it moves again.
  void Leave();
  // Lets go of what it holds without a click, and is nowhere.
  void Cancel();

  glm::vec2 position() const { return position_; }
  // The button under the pointer now (for the hover look), and the one held down.
  Button* Hovered() const;
  Button* pressed() const { return pressed_.get(); }
  Slider* dragging() const { return dragging_.get(); }

 private:
  void DragTo(glm::vec2 canvasPoint);

  Engine& engine_;
  glm::vec2 position_{0.0f};
  bool over_ = false;  // a position is known
  Ref<Button> pressed_;
  Ref<Slider> dragging_;
  glm::mat4 dragToCanvas_{1.0f};
};

}  // namespace rh
