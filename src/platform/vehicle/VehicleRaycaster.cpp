#include "platform/vehicle/VehicleRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletAccess.h"

namespace rockhaul::vehicle {
namespace {

class SolidRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
      : ClosestRayResultCallback(from, to), skip_(skip) {}

  // Bullet's ray test against a convex shape is off by a share of the shape's size: tenths of
  // a metre on the ground slab, and a ray that starts that close above it misses it. Boxes
  // standing on their own are hit exactly here instead, and Bullet sees only the rest.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip_ || rh::HasNoContactResponse(*o)) return false;
    if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    btScalar t;
    btVector3 normal;
    const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
    if (ExactBoxHit(*box, o->getWorldTransform(), t, normal) && t < boxFraction) {
      boxFraction = t;
      boxNormal = normal;
      boxObject = o;
    }
    return false;
  }

  mutable btScalar boxFraction = 2;
  mutable btVector3 boxNormal{0, 1, 0};
  mutable const btCollisionObject* boxObject = nullptr;

 private:
  // Slab test in the box's own frame; the normal comes back in world space.
  bool ExactBoxHit(const btBoxShape& box, const btTransform& pose, btScalar& t,
                   btVector3& normal) const {
    btTransform inv = pose.inverse();
    btVector3 a = inv(m_rayFromWorld);
    btVector3 d = inv(m_rayToWorld) - a;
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
    t = enter;
    return true;
  }

 public:

 private:
  const btCollisionObject* skip_;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
  SolidRay ray(from, to, chassis_);
  world_.rayTest(from, to, ray);
  if (ray.boxObject && (!ray.hasHit() || ray.boxFraction < ray.m_closestHitFraction)) {
    result.m_hitPointInWorld = from.lerp(to, ray.boxFraction);
    result.m_hitNormalInWorld = ray.boxNormal;
    result.m_distFraction = ray.boxFraction;
    return const_cast<btCollisionObject*>(ray.boxObject);
  }
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  // The vehicle only needs to know that something was hit; it treats the ground as fixed.
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace rockhaul::vehicle
