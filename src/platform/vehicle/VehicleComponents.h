#pragma once

namespace rockhaul {
// The vehicle package: vehicles, the follow camera and the on-screen driving controls.
void RegisterVehicleComponents();
}  // namespace rockhaul
