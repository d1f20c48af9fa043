#pragma once
#include "missions/decor/Rotator.h"

namespace rockhaul {

// The level-selection picture's spin about its own z axis.
struct LevelSelImagerotate : rh::Named<Rotator, "LevelSelImagerotate", Rotator::Axis::kZ> {};

}  // namespace rockhaul
