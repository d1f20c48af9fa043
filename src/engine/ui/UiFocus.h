#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace rh {
class Engine;

// A shown, enabled button of the top-most layer of the UI (the open panel, or the screen when
// none is), with its place on the canvas.
struct LayerButton {
  Button* button = nullptr;
  glm::mat4 toCanvas{1.0f};
  glm::vec2 centre() const { return glm::vec2(toCanvas[3]); }
};
// In drawing order; nothing under the top-most open modal panel, nothing squashed flat.
std::vector<LayerButton> TopLayerButtons(const Engine& engine);
// The first of `buttons` that has `role` and can be pressed, or null.
Button* ButtonWithRole(const std::vector<LayerButton>& buttons, std::string_view role);

// The button that keys and a pad's d-pad walk between, and whether its frame is drawn: only
// once the walk was used, until a pointer is.
class UiFocus {
 public:
  // Moves to the nearest button of the top-most layer in `direction` (canvas units, y up); the
  // first move only shows where the focus is: on the layer's main button, else its first one.
  void Move(const Engine& engine, glm::vec2 direction);
  // The focused button while its frame is shown and it is still in the top-most layer.
  Button* Focused(const Engine& engine) const;
  // The focused button's place, for its frame; false when none is shown.
  bool Frame(const Engine& engine, LayerButton& out) const;
  // A mouse or finger took over.
  void Hide() { shown_ = false; }
  bool shown() const { return shown_; }

 private:
  Ref<Button> focused_;
  bool shown_ = false;
};

}  // namespace rh
