#include "missions/MissionComponents.h"

namespace rockhaul {
void RegisterDrillingComponents() {}
}  // namespace rockhaul
