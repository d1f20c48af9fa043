#include "platform/vehicle/VehicleRaycaster.h"

#include "engine/physics/BulletAccess.h"

namespace rockhaul::vehicle {
namespace {

// Solid objects other than the chassis.
class SolidRay : public rh::ExactBoxRay {
 public:
  SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
      : ExactBoxRay(from, to), skip_(skip) {}

 protected:
  bool Counts(const btCollisionObject& o) const override {
    return &o != skip_ && !rh::HasNoContactResponse(o);
  }

 private:
  const btCollisionObject* skip_;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
  SolidRay ray(from, to, chassis_);
  world_.rayTest(from, to, ray);
  if (ray.boxNearest()) {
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
