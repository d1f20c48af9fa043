/*
 * Advances an angle each update and builds the eye's matrix from it on request.
 */
#include "engine/render/CameraOrbit.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace rh {

void CameraOrbit::Update() {
  // Wrapping keeps the float small, so precision holds however long it runs: 359 + 4 becomes 3.
  turned_ = std::fmod(
      turned_ + degreesPerSecond * static_cast<float>(engine().time().unscaledDeltaTime()), 360.0f);
}

glm::mat4 CameraOrbit::Eye() const {
  const float a = glm::radians(startDegrees + turned_);
  // With the defaults, angle 0 puts the eye at (0, 2, -10) and 90 degrees at (-10, 2, 0).
  const glm::vec3 eye = centre + glm::vec3(-std::sin(a) * radius, height, -std::cos(a) * radius);
  const glm::vec3 forward = glm::normalize(centre - eye);
  // Needs a nonzero radius: straight above the centre, forward is parallel to the y axis and the
  // cross product has no length.
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
  const glm::vec3 up = glm::cross(forward, right);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(right, 0.0f);
  m[1] = glm::vec4(up, 0.0f);
  m[2] = glm::vec4(forward, 0.0f);
  m[3] = glm::vec4(eye, 1.0f);
  return m;
}

void CameraOrbit::Describe(ClassBuilder<CameraOrbit>& c) {
  c.field("centre", &CameraOrbit::centre)
      .field("radius", &CameraOrbit::radius)
      .field("height", &CameraOrbit::height)
      .field("degreesPerSecond", &CameraOrbit::degreesPerSecond)
      .field("startDegrees", &CameraOrbit::startDegrees)
      .looksOnlyClass();
}

}  // namespace rh
