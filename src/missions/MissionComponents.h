#pragma once

namespace rockhaul {
// Every mission component, one folder of them after another.
void RegisterMissionComponents();

void RegisterParkingComponents();     // parking checks and the blinking parking marks
void RegisterCheckpointComponents();  // checkpoints, finish zones, obstacles, bumped help
void RegisterBlastingComponents();    // the mine blast, bombs and diamonds
void RegisterArmComponents();         // the crane's and the excavator-dozer's joint sliders
void RegisterStoneComponents();       // drilling, cutting and carrying the stones
void RegisterPedestrianComponents();  // pacing pedestrians and bus passengers
void RegisterDecorativeComponents();  // rotators, arrows and other decorative motion
}  // namespace rockhaul
