/*
 * Adds seven component types for parking, level targets, finishes and obstacles to the engine's
 * registry. A type added here also needs its header among the includes, since Add names the class
 * itself.
 */
#include "missions/MissionComponents.h"

#include "engine/reflect/Registry.h"
#include "missions/Level5completed.h"
#include "missions/LevelFinishTag.h"
#include "missions/NextTargetActivate.h"
#include "missions/ObstacleTrigger.h"
#include "missions/ParkingAnim.h"
#include "missions/ParkingCheck.h"
#include "missions/level2Help.h"

namespace rockhaul {
void RegisterParkingComponents() {
  auto& r = rh::Registry::Get();
  r.Add<ParkingCheck>();
  r.Add<ParkingAnim>();
  r.Add<NextTargetActivate>();
  r.Add<LevelFinishTag>();
  r.Add<Level5completed>();
  r.Add<ObstacleTrigger>();
  r.Add<level2Help>();
}
}  // namespace rockhaul
