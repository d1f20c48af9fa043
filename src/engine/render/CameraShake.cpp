#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace rh {

void CameraShake::Shake(float seconds, float strength) {
  if (seconds <= 0.0f || strength <= 0.0f) return;
  if (shaking() && strength_ * left_ / duration_ > strength) return;
  duration_ = left_ = seconds;
  strength_ = strength;
}

void CameraShake::Update() {
  const auto dt = static_cast<float>(engine().time().deltaTime());
  if (!shaking() || dt <= 0.0f) return;
  left_ = std::max(left_ - dt, 0.0f);
  phase_ += dt;
}

glm::vec3 CameraShake::offset() const {
  if (!shaking()) return glm::vec3(0.0f);
  // Falls off with the square of the time left, so it ends without a jolt; unrelated
  // frequencies on each axis keep it from looking like a swing.
  const float fall = left_ / duration_;
  const float amount = strength_ * fall * fall;
  return amount * glm::vec3(std::sin(phase_ * 47.0f), std::sin(phase_ * 59.0f + 1.3f),
                            0.3f * std::sin(phase_ * 31.0f + 2.1f));
}

}  // namespace rh
