/*
 * Puts five component types into the engine's registry with one call: the mine blast, the timed
 * bombs, the diamond swap and the two slider-driven arms.
 */
#include "engine/reflect/Registry.h"
#include "missions/BlastTime.h"
#include "missions/CraneControls.h"
#include "missions/Excavator1dozercontrols.h"
#include "missions/Level2Bombs.h"
#include "missions/MissionComponents.h"
#include "missions/dimondactivate.h"

namespace rockhaul {
void RegisterBlastingComponents() {
  auto& r = rh::Registry::Get();
  r.Add<BlastTime>();
  r.Add<Level2Bombs>();
  r.Add<dimondactivate>();
  r.Add<CraneControls>();
  r.Add<Excavator1dozercontrols>();
}
}  // namespace rockhaul
