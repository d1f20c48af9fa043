/*
 * Adds ten component types, the ones that only move or turn things for show, to the registry that
 * Registry::Get returns. Each has its own header among the includes, so a new one takes both an
 * include and an Add line.
 */
#include "missions/MissionComponents.h"

#include "engine/reflect/Registry.h"
#include "missions/AroowUpdownAnim.h"
#include "missions/ArrowAnim.h"
#include "missions/DimondRotate.h"
#include "missions/DimondStonesRotate.h"
#include "missions/DrillRotate.h"
#include "missions/LevelSelImagerotate.h"
#include "missions/MissionFanRotate.h"
#include "missions/StoneRotate.h"
#include "missions/circle1rotate.h"
#include "missions/rotatecircle.h"

namespace rockhaul {
void RegisterDecorativeComponents() {
  auto& r = rh::Registry::Get();
  r.Add<LevelSelImagerotate>();
  r.Add<MissionFanRotate>();
  r.Add<DimondRotate>();
  r.Add<DrillRotate>();
  r.Add<circle1rotate>();
  r.Add<DimondStonesRotate>();
  r.Add<rotatecircle>();
  r.Add<AroowUpdownAnim>();
  r.Add<ArrowAnim>();
  r.Add<StoneRotate>();
}
}  // namespace rockhaul
