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
  r.Add<LevelSelImagerotate>("LevelSelImagerotate");
  r.Add<MissionFanRotate>("MissionFanRotate");
  r.Add<DimondRotate>("DimondRotate");
  r.Add<DrillRotate>("DrillRotate");
  r.Add<circle1rotate>("circle1rotate");
  r.Add<DimondStonesRotate>("DimondStonesRotate");
  r.Add<rotatecircle>("rotatecircle");
  r.Add<AroowUpdownAnim>("AroowUpdownAnim");
  r.Add<ArrowAnim>("ArrowAnim");
  r.Add<StoneRotate>("StoneRotate");
}
}  // namespace rockhaul
