#pragma once
#include "missions/decor/Rotator.h"

namespace rockhaul {

// The drill bit's spin about its own z axis; the drill button switches it on and off
// so the bit turns only while the drill runs.
struct DrillRotate : rh::Named<Rotator, "DrillRotate", Rotator::Axis::kZ> {};

}  // namespace rockhaul
