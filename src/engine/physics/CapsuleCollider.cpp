/*
 * Copies the capsule's numbers into a ColliderShape and describes them as fields.
 */
#include "engine/physics/CapsuleCollider.h"

namespace rh {

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  // Passed on unchecked; MakeCapsule treats values outside 0 to 2 as y.
  s.axis = direction;
  return s;
}

void CapsuleCollider::Describe(ClassBuilder<CapsuleCollider>& c) {
  DescribeCommon(c);
  c.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

}  // namespace rh
