/*
 * Fits the fixed-size canvas into a window, puts the shown UI objects in drawing order and finds
 * what lies under a point. UiDrawList walks the canvases and gives each object a matrix to canvas
 * units and a layer; HitTest reads the same list, so drawing and clicking agree on what is on top.
 * Window and touch points pass through a Letterbox, which turns pixels with y down into canvas
 * units with y up. Nothing is kept between calls.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace rh {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
  Letterbox box;
  const glm::vec2 ref = Canvas::kReferenceSize;
  // A window without area gets the default box, zero in size but with scale 1, so ToCanvas has no
  // zero to divide by.
  if (windowWidth <= 0 || windowHeight <= 0) return box;
  // The smaller ratio is the one at which both sides fit: a 1280 x 1024 window gives min(0.667,
  // 0.948), so the canvas takes 1280 x 720 with 152 pixels above it.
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

namespace {

bool ShownCanvas(const GameObject& o) {
  auto* c = o.GetComponent<Canvas>();
  return c && c->isActiveAndEnabled();
}

struct Pending {
  GameObject* object;
  glm::mat4 toCanvas;
};

// Appends `object` and its shown children in hierarchy order; a modal panel found on the way
// waits in `later` with its children, to go on top.
void Walk(GameObject& object, const glm::mat4& toCanvas, int layer, std::vector<UiEntry>& out,
          std::vector<Pending>& later) {
  out.push_back({&object, toCanvas, layer});
  for (const auto& child : object.children()) {
    // A nested canvas draws in its own turn.
    if (!child->activeSelf() || child->GetComponent<Canvas>()) continue;
    const glm::mat4 m = toCanvas * child->transform().localMatrix();
    // A modal child is not walked here, which keeps its whole subtree out of this layer. Its
    // matrix is worked out now, while the parent's is at hand.
    if (ModalKind(*child) != 0)
      later.push_back({child.get(), m});
    else
      Walk(*child, m, layer, out, later);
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

int ModalKind(const GameObject& object) {
  auto* image = object.GetComponent<Image>();
  if (!image || !image->enabled()) return 0;
  // A number outside the enum counts as no panel, so callers see only 0 or one of the two modal
  // kinds.
  return image->modal == Image::kModalDimmed || image->modal == Image::kModalCovering ? image->modal
                                                                                      : 0;
}

std::vector<UiEntry> UiDrawList(const Engine& engine) {
  std::vector<GameObject*> canvases;
  engine.ForEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && ShownCanvas(o)) canvases.push_back(&o);
  });
  return UiDrawList(std::move(canvases));
}

std::vector<UiEntry> UiDrawList(std::vector<GameObject*> canvases) {
  // Has to come before the sort, whose comparison uses each object's Canvas without a null check.
  std::erase_if(canvases, [](const GameObject* o) { return !ShownCanvas(*o); });
  std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
    return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
  });
  std::vector<UiEntry> out;
  std::vector<Pending> later;
  for (GameObject* canvas : canvases) {
    if (ModalKind(*canvas) != 0)
      later.push_back({canvas, glm::mat4(1.0f)});
    else
      Walk(*canvas, glm::mat4(1.0f), 0, out, later);
  }
  // Panels found inside a panel join the queue behind it, so they go above it.
  size_t covered = 0;
  for (size_t i = 0; i < later.size(); ++i) {
    const Pending panel = later[i];  // the walk may grow `later`
    // Remembers how many entries lie under the last covering panel, to drop them once the walk is
    // done. With 10 entries before a covering panel in layer 1, those 10 go and the list starts at
    // the panel; the layer numbers stay as they were.
    if (ModalKind(*panel.object) == Image::kModalCovering) covered = out.size();
    Walk(*panel.object, panel.toCanvas, static_cast<int>(i) + 1, out, later);
  }
  out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(covered));
  return out;
}

void ForEachUiObject(const Engine& engine,
                     const std::function<void(GameObject&, const glm::mat4&)>& fn) {
  for (const UiEntry& e : UiDrawList(engine)) fn(*e.object, e.toCanvas);
}

bool Contains(const glm::mat4& toCanvas, glm::vec2 size, glm::vec2 canvasPoint) {
  glm::vec2 local;
  if (!ToLocal(toCanvas, canvasPoint, local)) return false;
  return std::abs(local.x) <= size.x / 2.0f && std::abs(local.y) <= size.y / 2.0f;
}

UiHit HitTest(const Engine& engine, glm::vec2 canvasPoint) {
  UiHit hit;
  const std::vector<UiEntry> list = UiDrawList(engine);
  // Layers are appended in rising order and each adds at least its panel, so the last entry is in
  // the highest one.
  const int top = list.empty() ? 0 : list.back().layer;
  for (const UiEntry& e : list) {
    if (e.layer != top) continue;
    GameObject& o = *e.object;
    auto* button = o.GetComponent<Button>();
    if (button && button->enabled() && Contains(e.toCanvas, button->size, canvasPoint)) {
      // No early return: a later entry is drawn above this one and may still replace the hit. On
      // an object with both controls, a hit on the button skips its slider.
      hit = {button, nullptr, e.toCanvas};
      continue;
    }
    auto* slider = o.GetComponent<Slider>();
    if (slider && slider->enabled() && Contains(e.toCanvas, slider->size, canvasPoint))
      hit = {nullptr, slider, e.toCanvas};
  }
  return hit;
}

float SliderValueAt(const Slider& slider, const glm::mat4& toCanvas, glm::vec2 canvasPoint) {
  glm::vec2 local;
  // A slider squashed flat has no usable track, so its value stays as it is.
  if (!ToLocal(toCanvas, canvasPoint, local)) return slider.value();
  // The track's centre is local x = 0, hence the half: x = 100 on a slider 400 wide gives 0.75,
  // which in a range of 0..10 is 7.5. A slider without width gives its minimum.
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
