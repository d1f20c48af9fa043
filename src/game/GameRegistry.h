#pragma once

namespace rockhaul {
// Registers every component class of the engine and the game with the registry, and the
// game's models with the model library.
void RegisterAllComponents();
}  // namespace rockhaul
