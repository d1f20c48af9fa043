#pragma once

namespace rockhaul {

// Adds the game's machines and people to the engine's model library, by the names the scene
// files give their MeshRenderers.
void RegisterMachineModels();

}  // namespace rockhaul
