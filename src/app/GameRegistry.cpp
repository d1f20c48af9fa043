#include "app/GameRegistry.h"

#include "engine/EngineComponents.h"
#include "play/PlayComponents.h"
#include "shell/ShellComponents.h"

namespace rockhaul {
void RegisterAllComponents() {
  rh::RegisterEngineComponents();
  RegisterShellComponents();
  RegisterPlayComponents();
}
}  // namespace rockhaul
