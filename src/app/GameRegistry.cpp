#include "app/GameRegistry.h"

namespace rockhaul {
void RegisterAllComponents() {}
}  // namespace rockhaul
