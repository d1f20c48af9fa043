#pragma once

namespace rockhaul {
// Level set-up, the level HUD, result screens and health components.
void RegisterPlayComponents();
}  // namespace rockhaul
