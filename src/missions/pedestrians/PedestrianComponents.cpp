/*
 * Adds the five pedestrian component types to the shared registry. Each Add takes its type at
 * compile time, so a new one needs an include and a line here.
 */
#include "engine/reflect/Registry.h"
#include "missions/MissionComponents.h"
#include "missions/pedestrians/CharecetrMovement0to180.h"
#include "missions/pedestrians/Charectermove270to90.h"
#include "missions/pedestrians/StrideCycle.h"
#include "missions/pedestrians/WalktoBus.h"
#include "missions/pedestrians/WalktoBus1.h"

namespace rockhaul {
void RegisterPedestrianComponents() {
  auto& r = rh::Registry::Get();
  r.Add<WalktoBus>();
  r.Add<WalktoBus1>();
  r.Add<CharecetrMovement0to180>();
  r.Add<Charectermove270to90>();
  r.Add<StrideCycle>();
}
}  // namespace rockhaul
