#pragma once

namespace rockhaul {
// Start-up, relay, menu, settings, advertising and rewards components.
void RegisterShellComponents();
}  // namespace rockhaul
