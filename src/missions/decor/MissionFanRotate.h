#pragma once
#include "missions/decor/Rotator.h"

namespace rockhaul {

// A fan's blades in a level, turning about their own z axis.
struct MissionFanRotate : rh::Named<Rotator, "MissionFanRotate", Rotator::Axis::kZ> {};

}  // namespace rockhaul
