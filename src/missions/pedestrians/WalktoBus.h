#pragma once
#include "missions/pedestrians/BusPassenger.h"

namespace rockhaul {

// A passenger walking to the bus in 2.5 s, gone after 2.3 s.
struct WalktoBus : rh::Named<BusPassenger, "WalktoBus", 2.5f, 2.3> {};

}  // namespace rockhaul
