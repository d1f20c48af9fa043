#include "missions/pedestrians/StrideCycle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace rockhaul {
namespace {
// Further than a walker goes in a frame: it was put there, and did not walk.
constexpr float kJump = 3.0f;
}  // namespace

void StrideCycle::Start() {
  last_ = transform().position();
}

void StrideCycle::Update() {
  const glm::vec3 now = transform().position();
  const glm::vec2 step(now.x - last_.x, now.z - last_.z);
  last_ = now;
  const float walked = glm::length(step);
  auto* mesh = gameObject().GetComponent<rh::MeshRenderer>();
  if (!mesh || stride <= 0.0f || walked > kJump) return;
  mesh->phase = std::fmod(mesh->phase + walked / stride, 1.0f);
}

void StrideCycle::Describe(rh::ClassBuilder<StrideCycle>& c) {
  c.looksOnlyClass().field("stride", &StrideCycle::stride);
}

}  // namespace rockhaul
