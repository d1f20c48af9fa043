#include "engine/render/Frustum.h"

#include <cmath>

namespace rh {

Frustum::Frustum(const glm::mat4& m) {
  // A point is shown when -w <= x, y, z <= w in clip space; each bound is a plane in world
  // space made of the matrix's rows.
  const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                            {m[0][1], m[1][1], m[2][1], m[3][1]},
                            {m[0][2], m[1][2], m[2][2], m[3][2]},
                            {m[0][3], m[1][3], m[2][3], m[3][3]}};
  for (int axis = 0; axis < 3; ++axis) {
    planes_[static_cast<size_t>(axis * 2)] = row[3] + row[axis];
    planes_[static_cast<size_t>(axis * 2 + 1)] = row[3] - row[axis];
  }
  for (glm::vec4& p : planes_) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0.0f) p /= length;
  }
}

bool Frustum::Touches(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

bool Frustum::TouchesUnitBox(const glm::mat4& model) const {
  const glm::vec3 centre(model[3]);
  const glm::vec3 a(model[0]), b(model[1]), c(model[2]);
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    // How far the box reaches along the plane's normal from its centre.
    const float reach =
        0.5f * (std::abs(glm::dot(n, a)) + std::abs(glm::dot(n, b)) + std::abs(glm::dot(n, c)));
    if (glm::dot(n, centre) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace rh
