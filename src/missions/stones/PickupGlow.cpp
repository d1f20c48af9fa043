#include "missions/stones/PickupGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace rockhaul {
namespace {

constexpr float kPulsesPerSecond = 2.5f;
constexpr float kTau = 6.2831853f;

}  // namespace

glm::vec4 PickupGlow::Glow(glm::vec4 own, float seconds) {
  // Halfway to white and back to a little brighter than its own, over and over.
  float pulse = 0.5f + 0.5f * std::cos(kTau * kPulsesPerSecond * seconds);
  float towardWhite = 0.25f + 0.35f * pulse;
  glm::vec3 rgb = glm::mix(glm::vec3(own), glm::vec3(1.0f), towardWhite);
  return {rgb, own.a};
}

void PickupGlow::Start() {
  own_ = lit->colour;
}

void PickupGlow::OnTriggerEnter(rh::GameObject& other) {
  if (other.CompareTag("Doser")) ++inReach_;
}

void PickupGlow::OnTriggerExit(rh::GameObject& other) {
  if (other.CompareTag("Doser")) inReach_ = std::max(inReach_ - 1, 0);
}

void PickupGlow::Update() {
  if (inReach_ == 0) {
    Restore();
    return;
  }
  glowing_ += static_cast<float>(engine().time().deltaTime());
  if (rh::MeshRenderer* mesh = lit.get()) {
    mesh->colour = Glow(own_, glowing_);
    changed_ = true;
  }
}

void PickupGlow::OnDisable() {
  // The zone goes when its load is taken: the marking keeps its own colour.
  Restore();
}

void PickupGlow::Restore() {
  glowing_ = 0.0f;
  if (!changed_) return;
  changed_ = false;
  if (rh::MeshRenderer* mesh = lit.get()) mesh->colour = own_;
}

void PickupGlow::Describe(rh::ClassBuilder<PickupGlow>& c) {
  c.field("lit", &PickupGlow::lit).required().looksOnlyClass();
}

}  // namespace rockhaul
