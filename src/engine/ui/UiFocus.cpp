#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/UiLayout.h"

namespace rh {

namespace {

const LayerButton* Find(const std::vector<LayerButton>& buttons, const Button* button) {
  for (const LayerButton& b : buttons)
    if (b.button == button) return &b;
  return nullptr;
}

// How far `to` lies from `from` along `direction`, with a sideways step costing double, so
// that the button straight ahead wins over a nearer one off to the side; infinite when `to`
// is not ahead at all.
float Cost(glm::vec2 from, glm::vec2 to, glm::vec2 direction) {
  const glm::vec2 d = to - from;
  const float ahead = glm::dot(d, direction);
  if (ahead <= 0.5f) return std::numeric_limits<float>::infinity();
  const float aside = std::abs(d.x * direction.y - d.y * direction.x);
  return ahead + 2.0f * aside;
}

bool Flat(const glm::mat4& toCanvas) {
  const glm::mat2 m{glm::vec2(toCanvas[0]), glm::vec2(toCanvas[1])};
  return std::abs(glm::determinant(m)) < 1e-12f;
}

}  // namespace

std::vector<LayerButton> TopLayerButtons(const Engine& engine) {
  const std::vector<UiEntry> list = UiDrawList(engine);
  const int top = list.empty() ? 0 : list.back().layer;
  std::vector<LayerButton> out;
  for (const UiEntry& e : list) {
    auto* button = e.object->GetComponent<Button>();
    // A button squashed flat (a pop-up still at scale 0) cannot be seen or hit.
    if (e.layer == top && button && button->enabled() && !Flat(e.toCanvas))
      out.push_back({button, e.toCanvas});
  }
  return out;
}

Button* ButtonWithRole(const std::vector<LayerButton>& buttons, std::string_view role) {
  for (const LayerButton& b : buttons)
    if (b.button->interactable && b.button->HasRole(role)) return b.button;
  return nullptr;
}

void UiFocus::Move(const Engine& engine, glm::vec2 direction) {
  const std::vector<LayerButton> buttons = TopLayerButtons(engine);
  if (buttons.empty()) return;
  const LayerButton* at = shown_ ? Find(buttons, focused_.get()) : nullptr;
  shown_ = true;
  if (!at) {
    Button* main = ButtonWithRole(buttons, "main");
    focused_ = Ref<Button>(main ? main : buttons.front().button);
    return;
  }
  const glm::vec2 dir = glm::normalize(direction);
  const LayerButton* best = nullptr;
  float bestCost = std::numeric_limits<float>::infinity();
  for (const LayerButton& b : buttons) {
    const float cost = Cost(at->centre(), b.centre(), dir);
    if (cost < bestCost) {
      bestCost = cost;
      best = &b;
    }
  }
  if (best) focused_ = Ref<Button>(best->button);
}

Button* UiFocus::Focused(const Engine& engine) const {
  LayerButton b;
  return Frame(engine, b) ? b.button : nullptr;
}

bool UiFocus::Frame(const Engine& engine, LayerButton& out) const {
  if (!shown_ || !focused_) return false;
  const std::vector<LayerButton> buttons = TopLayerButtons(engine);
  const LayerButton* at = Find(buttons, focused_.get());
  if (!at) return false;
  out = *at;
  return true;
}

}  // namespace rh
