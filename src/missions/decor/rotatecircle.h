#pragma once
#include "missions/decor/Rotator.h"

namespace rockhaul {

// A wheel rolling about its own x axis.
struct rotatecircle : rh::Named<Rotator, "rotatecircle", Rotator::Axis::kX> {};

}  // namespace rockhaul
