#pragma once
#include <btBulletDynamicsCommon.h>

namespace rockhaul::vehicle {

// The wheels' rays: the nearest solid under a wheel, passing through the chassis itself and
// through triggers and other objects without contact response (a checkpoint pad under the
// truck must not carry it). Bullet's own raycaster stops at the first thing it meets.
class VehicleRaycaster : public btVehicleRaycaster {
 public:
  VehicleRaycaster(btCollisionWorld& world, const btCollisionObject* chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld& world_;
  const btCollisionObject* chassis_;
};

}  // namespace rockhaul::vehicle
