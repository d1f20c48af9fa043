#include "missions/MissionComponents.h"

namespace rockhaul {
void RegisterParkingComponents() {}
}  // namespace rockhaul
