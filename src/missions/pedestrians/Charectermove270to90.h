#pragma once
#include "missions/pedestrians/PacingWalker.h"

namespace rockhaul {

// A pedestrian pacing between pointA and pointB, turning to headings -270 and -90.
struct Charectermove270to90 : rh::Named<PacingWalker, "Charectermove270to90", -270.0f, -90.0f> {};

}  // namespace rockhaul
