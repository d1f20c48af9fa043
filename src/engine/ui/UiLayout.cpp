#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

namespace rh {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
  Letterbox box;
  const glm::vec2 ref = Canvas::kReferenceSize;
  if (windowWidth <= 0 || windowHeight <= 0) return box;
  box.scale =
      std::min(static_cast<float>(windowWidth) / ref.x, static_cast<float>(windowHeight) / ref.y);
  box.width = static_cast<int>(std::lround(ref.x * box.scale));
  box.height = static_cast<int>(std::lround(ref.y * box.scale));
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

glm::vec2 Letterbox::centre() const {
  return {static_cast<float>(x) + static_cast<float>(width) / 2.0f,
          static_cast<float>(y) + static_cast<float>(height) / 2.0f};
}

glm::vec2 Letterbox::ToCanvas(glm::vec2 p) const {
  if (scale <= 0.0f) return {0.0f, 0.0f};
  const glm::vec2 c = centre();
  return {(p.x - c.x) / scale, (c.y - p.y) / scale};
}

glm::vec2 Letterbox::FromCanvas(glm::vec2 canvasPoint) const {
  const glm::vec2 c = centre();
  return {c.x + canvasPoint.x * scale, c.y - canvasPoint.y * scale};
}

namespace {

bool ShownCanvas(const GameObject& o) {
  auto* c = o.GetComponent<Canvas>();
  return c && c->isActiveAndEnabled();
}

void Walk(GameObject& object, const glm::mat4& toCanvas,
          const std::function<void(GameObject&, const glm::mat4&)>& fn) {
  fn(object, toCanvas);
  for (const auto& child : object.children()) {
    // A nested canvas draws in its own turn.
    if (!child->activeSelf() || child->GetComponent<Canvas>()) continue;
    Walk(*child, toCanvas * child->transform().localMatrix(), fn);
  }
}

// The canvas point in the object's local plane; false when the object is squashed flat.
bool ToLocal(const glm::mat4& toCanvas, glm::vec2 canvasPoint, glm::vec2& local) {
  const glm::mat2 m{glm::vec2(toCanvas[0]), glm::vec2(toCanvas[1])};
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;
  local = glm::inverse(m) * (canvasPoint - glm::vec2(toCanvas[3]));
  return true;
}

}  // namespace

void ForEachUiObject(const Engine& engine,
                     const std::function<void(GameObject&, const glm::mat4&)>& fn) {
  std::vector<GameObject*> canvases;
  engine.ForEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && ShownCanvas(o)) canvases.push_back(&o);
  });
  std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
    return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
  });
  for (GameObject* canvas : canvases) Walk(*canvas, glm::mat4(1.0f), fn);
}

bool Contains(const glm::mat4& toCanvas, glm::vec2 size, glm::vec2 canvasPoint) {
  glm::vec2 local;
  if (!ToLocal(toCanvas, canvasPoint, local)) return false;
  return std::abs(local.x) <= size.x / 2.0f && std::abs(local.y) <= size.y / 2.0f;
}

UiHit HitTest(const Engine& engine, glm::vec2 canvasPoint) {
  UiHit hit;
  ForEachUiObject(engine, [&](GameObject& o, const glm::mat4& toCanvas) {
    auto* button = o.GetComponent<Button>();
    if (button && button->enabled() && Contains(toCanvas, button->size, canvasPoint)) {
      hit = {button, nullptr, toCanvas};
      return;
    }
    auto* slider = o.GetComponent<Slider>();
    if (slider && slider->enabled() && Contains(toCanvas, slider->size, canvasPoint))
      hit = {nullptr, slider, toCanvas};
  });
  return hit;
}

float SliderValueAt(const Slider& slider, const glm::mat4& toCanvas, glm::vec2 canvasPoint) {
  glm::vec2 local;
  if (!ToLocal(toCanvas, canvasPoint, local)) return slider.value();
  float t = slider.size.x > 0.0f ? local.x / slider.size.x + 0.5f : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return slider.minValue + t * (slider.maxValue - slider.minValue);
}

glm::vec2 WindowToCanvas(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  const float sx = windowSize.x > 0
                       ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x)
                       : 1.0f;
  const float sy = windowSize.y > 0
                       ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y)
                       : 1.0f;
  return Letterbox::Fit(drawableSize.x, drawableSize.y).ToCanvas({point.x * sx, point.y * sy});
}

glm::vec2 TouchToCanvas(glm::vec2 place, glm::ivec2 drawableSize) {
  return Letterbox::Fit(drawableSize.x, drawableSize.y).ToCanvas(place * glm::vec2(drawableSize));
}

}  // namespace rh
