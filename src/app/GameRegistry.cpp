#include "app/GameRegistry.h"

#include "engine/EngineComponents.h"

namespace rockhaul {
void RegisterAllComponents() {
  rh::RegisterEngineComponents();
}
}  // namespace rockhaul
