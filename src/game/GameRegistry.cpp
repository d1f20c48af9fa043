/*
 * Chains the registration functions of the engine and the game's modules into one call, so a new
 * module's function needs its include and its call added here.
 */
#include "game/GameRegistry.h"

#include "engine/EngineComponents.h"
#include "game/MachineModels.h"
#include "missions/MissionComponents.h"
#include "platform/vehicle/VehicleComponents.h"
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
  RegisterMissionComponents();
  RegisterVehicleComponents();
  // Hands named builder functions to the shared rh::ModelLibrary; the two walker models also pass
  // 12, their number of poses.
  RegisterMachineModels();
}
}  // namespace rockhaul
