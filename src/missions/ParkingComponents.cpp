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
  r.Add<ParkingCheck>("ParkingCheck");
  r.Add<ParkingAnim>("ParkingAnim");
  r.Add<NextTargetActivate>("NextTargetActivate");
  r.Add<LevelFinishTag>("LevelFinishTag");
  r.Add<Level5completed>("Level5completed");
  r.Add<ObstacleTrigger>("ObstacleTrigger");
  r.Add<level2Help>("level2Help");
}
}  // namespace rockhaul
