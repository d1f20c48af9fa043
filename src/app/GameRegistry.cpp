/*
 * Registers the engine's component classes and then those of the game's shell, menu, play and
 * selection groups, all through one call.
 */
#include "app/GameRegistry.h"

#include "engine/EngineComponents.h"
#include "play/PlayComponents.h"
#include "selection/SelectionComponents.h"
#include "shell/MenuComponents.h"
#include "shell/ShellComponents.h"

namespace rockhaul {
void RegisterAllComponents() {
  rh::RegisterEngineComponents();
  RegisterShellComponents();
  RegisterMenuComponents();
  RegisterPlayComponents();
  RegisterSelectionComponents();
}
}  // namespace rockhaul
