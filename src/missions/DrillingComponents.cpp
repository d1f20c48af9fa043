/*
 * Adds ten component types for the drilling, stone and walking parts of the missions to the
 * engine's registry. The two pacing walkers are separate classes with their own fixed turn angles,
 * so each needs its own Add line.
 */
#include "missions/MissionComponents.h"

#include "engine/reflect/Registry.h"
#include "missions/CharecetrMovement0to180.h"
#include "missions/Charectermove270to90.h"
#include "missions/DozerPickuptag.h"
#include "missions/DrillBtnAction.h"
#include "missions/EnemyHealth.h"
#include "missions/Level6Stonepickup.h"
#include "missions/StoneCutting.h"
#include "missions/StonePlacingTag.h"
#include "missions/WalktoBus.h"
#include "missions/WalktoBus1.h"

namespace rockhaul {
void RegisterDrillingComponents() {
  auto& r = rh::Registry::Get();
  r.Add<DrillBtnAction>();
  r.Add<StoneCutting>();
  r.Add<EnemyHealth>();
  r.Add<StonePlacingTag>();
  r.Add<Level6Stonepickup>();
  r.Add<DozerPickuptag>();
  r.Add<WalktoBus>();
  r.Add<WalktoBus1>();
  r.Add<CharecetrMovement0to180>();
  r.Add<Charectermove270to90>();
}
}  // namespace rockhaul
