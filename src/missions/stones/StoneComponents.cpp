/*
 * Adds the nine stone-mission component types to the shared registry. Each has a kName and a
 * static Describe that lists what it exposes by name; a new type also needs its include and an Add
 * here.
 */
#include "engine/reflect/Registry.h"
#include "missions/MissionComponents.h"
#include "missions/stones/DozerPickuptag.h"
#include "missions/stones/DrillBtnAction.h"
#include "missions/stones/EnemyHealth.h"
#include "missions/stones/Level5completed.h"
#include "missions/stones/Level6Stonepickup.h"
#include "missions/stones/PickupCue.h"
#include "missions/stones/PickupGlow.h"
#include "missions/stones/StoneCutting.h"
#include "missions/stones/StonePlacingTag.h"

namespace rockhaul {
void RegisterStoneComponents() {
  auto& r = rh::Registry::Get();
  r.Add<DrillBtnAction>();
  r.Add<StoneCutting>();
  r.Add<EnemyHealth>();
  r.Add<StonePlacingTag>();
  r.Add<Level6Stonepickup>();
  r.Add<DozerPickuptag>();
  r.Add<PickupCue>();
  r.Add<PickupGlow>();
  r.Add<Level5completed>();
}
}  // namespace rockhaul
