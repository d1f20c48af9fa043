#pragma once

namespace rockhaul {
// Registers every component class of the engine and the game with the registry.
void RegisterAllComponents();
}  // namespace rockhaul
