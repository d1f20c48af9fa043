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

  // Boxes standing on their own are hit exactly here (see RayHitsBox), Bullet sees the rest.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip_ || rh::HasNoContactResponse(*o)) return false;
    if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    btScalar t;
    btVector3 normal;
    const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
    if (rh::RayHitsBox(*box, o->getWorldTransform(), m_rayFromWorld, m_rayToWorld, t, normal) &&
        t < boxFraction) {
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
