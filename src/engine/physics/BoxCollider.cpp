/*
 * Copies the box's size into a ColliderShape and describes it as a field after the common ones.
 */
#include "engine/physics/BoxCollider.h"

namespace rh {

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size;
  return s;
}

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) {
  DescribeCommon(c);
  c.field("size", &BoxCollider::size);
}

}  // namespace rh
