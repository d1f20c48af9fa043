#pragma once
#include <array>
#include <glm/glm.hpp>

namespace rh {

// The six planes of what a view-projection matrix shows (a camera's frustum, or the box a
// light's orthographic projection covers), for skipping what cannot be seen.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);

  // Whether a sphere reaches inside.
  bool Touches(const glm::vec3& centre, float radius) const;
  // Whether the box `model` makes of the unit cube around the origin (as the primitive meshes
  // fill it) reaches inside. Boxes near a corner may pass without touching; none that does is
  // turned away.
  bool TouchesUnitBox(const glm::mat4& model) const;

 private:
  // Each a normal and offset, the inside where dot(normal, p) + offset >= 0.
  std::array<glm::vec4, 6> planes_;
};

}  // namespace rh
