#include "app/GameRegistry.h"

#include "engine/EngineComponents.h"
#include "shell/ShellComponents.h"

namespace rockhaul {
void RegisterAllComponents() {
  rh::RegisterEngineComponents();
  RegisterShellComponents();
}
}  // namespace rockhaul
