#pragma once
#include "missions/decor/Rotator.h"

namespace rockhaul {

// Gem stones turning about their own y axis.
struct DimondStonesRotate : rh::Named<Rotator, "DimondStonesRotate", Rotator::Axis::kY> {};

}  // namespace rockhaul
