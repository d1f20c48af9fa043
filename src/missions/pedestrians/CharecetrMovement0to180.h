#pragma once
#include "missions/pedestrians/PacingWalker.h"

namespace rockhaul {

// A pedestrian pacing between pointA and pointB, turning to headings -90 and -270.
struct CharecetrMovement0to180
    : rh::Named<PacingWalker, "CharecetrMovement0to180", -90.0f, -270.0f> {};

}  // namespace rockhaul
