#include "missions/MissionComponents.h"

namespace rockhaul {
void RegisterMissionComponents() {
  RegisterParkingComponents();
  RegisterBlastingComponents();
  RegisterDrillingComponents();
  RegisterDecorativeComponents();
}
}  // namespace rockhaul
