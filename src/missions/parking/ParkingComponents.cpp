/*
 * Adds the two parking component types to the shared registry, the vehicle's ParkingCheck and the
 * blinking ParkingAnim.
 */
#include "engine/reflect/Registry.h"
#include "missions/MissionComponents.h"
#include "missions/parking/ParkingAnim.h"
#include "missions/parking/ParkingCheck.h"

namespace rockhaul {
void RegisterParkingComponents() {
  auto& r = rh::Registry::Get();
  r.Add<ParkingCheck>();
  r.Add<ParkingAnim>();
}
}  // namespace rockhaul
