#pragma once
#include "missions/decor/Rotator.h"

namespace rockhaul {

// A ring turning about its own y axis.
struct circle1rotate : rh::Named<Rotator, "circle1rotate", Rotator::Axis::kY> {};

}  // namespace rockhaul
