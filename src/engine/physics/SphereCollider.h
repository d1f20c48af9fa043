#pragma once
#include "engine/physics/Collider.h"

namespace rh {

// A ball of `radius` around `center`; the largest axis of the object's scale applies.
class SphereCollider : public Collider {
 public:
  static constexpr std::string_view kName = "SphereCollider";
  float radius = 0.5f;

  ColliderShape shape() const override;

  static void Describe(ClassBuilder<SphereCollider>& c);
};

}  // namespace rh
