#pragma once

namespace rockhaul {
// Every mission component: parking and checkpoints, blasting and the machine arms, drilling
// and pedestrians, and the decorative motion of the menus.
void RegisterMissionComponents();

void RegisterParkingComponents();     // parking, checkpoints and finish triggers
void RegisterBlastingComponents();    // blasting, diamonds, machine-arm controls
void RegisterDrillingComponents();    // drilling, stones, pedestrians and passengers
void RegisterDecorativeComponents();  // rotators, arrows and other decorative motion
}  // namespace rockhaul
