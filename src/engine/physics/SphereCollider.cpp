/*
 * Describes a ball to the physics code by its kind and current radius, and registers the radius
 * field.
 */
#include "engine/physics/SphereCollider.h"

namespace rh {

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius;
  return s;
}

void SphereCollider::Describe(ClassBuilder<SphereCollider>& c) {
  DescribeCommon(c);
  c.field("radius", &SphereCollider::radius);
}

}  // namespace rh
