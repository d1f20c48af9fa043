/*
 * Adds the three timed blasting components, the mine blast, the bomb series and the diamond swap,
 * to the engine's registry.
 */
#include "engine/reflect/Registry.h"
#include "missions/MissionComponents.h"
#include "missions/blasting/BlastTime.h"
#include "missions/blasting/Level2Bombs.h"
#include "missions/blasting/dimondactivate.h"

namespace rockhaul {
void RegisterBlastingComponents() {
  auto& r = rh::Registry::Get();
  r.Add<BlastTime>();
  r.Add<Level2Bombs>();
  r.Add<dimondactivate>();
}
}  // namespace rockhaul
