/*
 * Runs the seven group registrations one after another, so a single call registers the components
 * of all these groups.
 */
#include "missions/MissionComponents.h"

namespace rockhaul {
void RegisterMissionComponents() {
  RegisterParkingComponents();
  RegisterCheckpointComponents();
  RegisterBlastingComponents();
  RegisterArmComponents();
  RegisterStoneComponents();
  RegisterPedestrianComponents();
  RegisterDecorativeComponents();
}
}  // namespace rockhaul
