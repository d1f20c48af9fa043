#include "desktop/FocusFrame.h"

#include <cmath>

#include "engine/ui/UiFocus.h"

namespace rockhaul {

namespace {

constexpr float kThickness = 10.0f;  // canvas units
constexpr float kGap = 8.0f;         // between the button's edge and the frame
const glm::vec4 kColour{1.0f, 0.85f, 0.1f, 1.0f};

}  // namespace

std::vector<rh::gl::OverlayItem> FocusFrame(const rh::Engine& engine, const rh::UiFocus& focus) {
  rh::LayerButton at;
  if (!focus.Frame(engine, at)) return {};
  // The button's size as drawn: its own, through the scale of its parents.
  const glm::vec2 scale{glm::length(glm::vec2(at.toCanvas[0])),
                        glm::length(glm::vec2(at.toCanvas[1]))};
  const glm::vec2 half = at.button->size * scale / 2.0f + kGap + kThickness / 2.0f;
  const glm::vec2 c = at.centre();
  const float width = 2.0f * half.x + kThickness, height = 2.0f * half.y + kThickness;
  return {
      {{c.x, c.y + half.y}, {width, kThickness}, kColour, {}, 0.0f},
      {{c.x, c.y - half.y}, {width, kThickness}, kColour, {}, 0.0f},
      {{c.x - half.x, c.y}, {kThickness, height}, kColour, {}, 0.0f},
      {{c.x + half.x, c.y}, {kThickness, height}, kColour, {}, 0.0f},
  };
}

}  // namespace rockhaul
