/*
 * Adds the two slider-driven arm components, the crane and the excavator-dozer, to the engine's
 * registry.
 */
#include "engine/reflect/Registry.h"
#include "missions/MissionComponents.h"
#include "missions/arms/CraneControls.h"
#include "missions/arms/Excavator1dozercontrols.h"

namespace rockhaul {
void RegisterArmComponents() {
  auto& r = rh::Registry::Get();
  r.Add<CraneControls>();
  r.Add<Excavator1dozercontrols>();
}
}  // namespace rockhaul
