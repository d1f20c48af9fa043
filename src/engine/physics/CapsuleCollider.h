#pragma once
#include "engine/physics/Collider.h"

namespace rh {

// A capsule of `radius` and end-to-end `height` along `direction` (0 x, 1 y, 2 z) around
// `center`. A height below two radii makes a ball.
class CapsuleCollider : public Collider {
 public:
  static constexpr std::string_view kName = "CapsuleCollider";
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ColliderShape shape() const override;

  static void Describe(ClassBuilder<CapsuleCollider>& c);
};

}  // namespace rh
