#pragma once
#include "missions/decor/Rotator.h"

namespace rockhaul {

// A diamond showing itself off, turning about its own z axis.
struct DimondRotate : rh::Named<Rotator, "DimondRotate", Rotator::Axis::kZ> {};

}  // namespace rockhaul
