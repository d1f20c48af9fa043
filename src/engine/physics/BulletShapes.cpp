// Deriving from Bullet's box pulls its inline plane code into this file, where GCC's
// maybe-uninitialized analysis misreads it; the warning is about Bullet's headers, not ours.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "engine/physics/BulletShapes.h"

#include "engine/physics/BulletAccess.h"

#include <algorithm>
#include <cmath>

namespace rh {
namespace {

constexpr float kMinExtent = 1e-3f;
// Bullet drops a compound part's contacts the moment the part's bounding box stops overlapping
// the other object's, and these shapes' boxes fit them exactly: a part resting on the ground
// would part from it and touch again with rounding. Slack up to the touch margin keeps it.
constexpr btScalar kBoundsSlack = 0.01f;

template <class Shape>
class Slack final : public Shape {
 public:
  using Shape::Shape;
  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
    Shape::getAabb(t, aabbMin, aabbMax);
    const btVector3 slack(kBoundsSlack, kBoundsSlack, kBoundsSlack);
    aabbMin -= slack;
    aabbMax += slack;
  }
};

float Extent(float v) {
  return std::isfinite(v) ? std::max(std::abs(v), kMinExtent) : kMinExtent;
}

bool ValidAxis(int axis) {
  return axis >= 0 && axis <= 2;
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderShape& s, const glm::vec3& scale) {
  int axis = ValidAxis(s.axis) ? s.axis : 1;
  float along = scale[axis];
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float radius = Extent(s.radius * across);
  // Bullet measures the straight part only; ours runs end to end.
  float straight = std::isfinite(s.height) ? std::max(0.0f, s.height * along - 2.0f * radius) : 0;
  switch (axis) {
    case 0:
      return std::make_unique<Slack<btCapsuleShapeX>>(radius, straight);
    case 2:
      return std::make_unique<Slack<btCapsuleShapeZ>>(radius, straight);
    default:
      return std::make_unique<Slack<btCapsuleShape>>(radius, straight);
  }
}

}  // namespace

std::string ShapeProblem(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      if (!(s.size.x > 0 && s.size.y > 0 && s.size.z > 0))
        return "size must be above 0 on each axis";
      return "";
    case ColliderShape::Kind::Sphere:
      return s.radius > 0 ? "" : "radius must be above 0";
    case ColliderShape::Kind::Capsule:
      if (!(s.radius > 0)) return "radius must be above 0";
      if (!(s.height >= 0)) return "height must not be negative";
      if (!ValidAxis(s.axis)) return "direction must be 0 (x), 1 (y) or 2 (z)";
      return "";
  }
  return "";
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale) {
  glm::vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      btVector3 half(Extent(s.size.x * a.x), Extent(s.size.y * a.y), Extent(s.size.z * a.z));
      return std::make_unique<Slack<btBoxShape>>(half * 0.5f);
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<Slack<btSphereShape>>(Extent(s.radius * std::max({a.x, a.y, a.z})));
    case ColliderShape::Kind::Capsule:
      return MakeCapsule(s, a);
  }
  return std::make_unique<Slack<btSphereShape>>(kMinExtent);
}

namespace {

// Slab test in the box's own frame; the normal comes back in world space.
bool RayHitsBox(const btBoxShape& box, const btTransform& pose, const btVector3& from,
                const btVector3& to, btScalar& fraction, btVector3& normal) {
  btTransform inv = pose.inverse();
  btVector3 a = inv(from);
  btVector3 d = inv(to) - a;
  btVector3 h = box.getHalfExtentsWithMargin();
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < SIMD_EPSILON) {
      if (a[i] < -h[i] || a[i] > h[i]) return false;
      continue;
    }
    btScalar t0 = (-h[i] - a[i]) / d[i];
    btScalar t1 = (h[i] - a[i]) / d[i];
    btScalar s = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside
  btVector3 local(0, 0, 0);
  local[axis] = sign;
  normal = pose.getBasis() * local;
  fraction = enter;
  return true;
}

}  // namespace

bool ExactBoxRay::needsCollision(btBroadphaseProxy* proxy) const {
  if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!Counts(*o)) return false;
  if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
  btScalar t;
  btVector3 normal;
  const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
  if (RayHitsBox(*box, o->getWorldTransform(), m_rayFromWorld, m_rayToWorld, t, normal) &&
      t < boxFraction) {
    boxFraction = t;
    boxNormal = normal;
    boxObject = o;
  }
  return false;
}

}  // namespace rh
