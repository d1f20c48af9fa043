/*
 * Adds the vehicle package's component types to the one registry that Registry::Get hands out. The
 * types shown here list their own fields in Describe, so a new type needs just an Add line.
 */
#include "platform/vehicle/VehicleComponents.h"

#include "engine/reflect/Registry.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/Speedometer.h"
#include "platform/vehicle/TouchControl.h"
#include "platform/vehicle/Vehicle.h"
#include "platform/vehicle/WheelDust.h"
#include "platform/vehicle/WheelRoll.h"

namespace rockhaul {

void RegisterVehicleComponents() {
  auto& r = rh::Registry::Get();
  r.Add<vehicle::Vehicle>();
  r.Add<vehicle::FollowCamera>();
  r.Add<vehicle::TouchControl>();
  r.Add<vehicle::DrivingControls>();
  r.Add<vehicle::WheelRoll>();
  r.Add<vehicle::Speedometer>();
  r.Add<vehicle::WheelDust>();
}

}  // namespace rockhaul
