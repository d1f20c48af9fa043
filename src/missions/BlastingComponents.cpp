#include "missions/MissionComponents.h"

namespace rockhaul {
void RegisterBlastingComponents() {}
}  // namespace rockhaul
