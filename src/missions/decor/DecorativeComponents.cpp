/*
 * Adds the eleven decorative component types to the shared registry: seven rotators, two moving
 * arrows, the inert StoneRotate and TurnWith.
 */
#include "engine/reflect/Registry.h"
#include "missions/MissionComponents.h"
#include "missions/decor/AroowUpdownAnim.h"
#include "missions/decor/ArrowAnim.h"
#include "missions/decor/DimondRotate.h"
#include "missions/decor/DimondStonesRotate.h"
#include "missions/decor/DrillRotate.h"
#include "missions/decor/LevelSelImagerotate.h"
#include "missions/decor/MissionFanRotate.h"
#include "missions/decor/StoneRotate.h"
#include "missions/decor/TurnWith.h"
#include "missions/decor/circle1rotate.h"
#include "missions/decor/rotatecircle.h"

namespace rockhaul {
void RegisterDecorativeComponents() {
  auto& r = rh::Registry::Get();
  // Rotator itself is not in this list: it has no kName and its constructor is protected, so only
  // the named kinds built on it are added.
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
  r.Add<TurnWith>();
}
}  // namespace rockhaul
