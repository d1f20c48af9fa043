#include "missions/MissionComponents.h"

namespace rockhaul {
void RegisterDecorativeComponents() {}
}  // namespace rockhaul
