/*
 * Adds the four checkpoint component types to the one registry that Registry::Get returns; a
 * further checkpoint type needs its own Add line here.
 */
#include "engine/reflect/Registry.h"
#include "missions/MissionComponents.h"
#include "missions/checkpoints/LevelFinishTag.h"
#include "missions/checkpoints/NextTargetActivate.h"
#include "missions/checkpoints/ObstacleTrigger.h"
#include "missions/checkpoints/level2Help.h"

namespace rockhaul {
void RegisterCheckpointComponents() {
  auto& r = rh::Registry::Get();
  r.Add<NextTargetActivate>();
  r.Add<LevelFinishTag>();
  r.Add<ObstacleTrigger>();
  r.Add<level2Help>();
}
}  // namespace rockhaul
