#pragma once
#include "missions/pedestrians/BusPassenger.h"

namespace rockhaul {

// A passenger walking to the bus in 3.5 s, gone after 3.2 s.
struct WalktoBus1 : rh::Named<BusPassenger, "WalktoBus1", 3.5f, 3.2> {};

}  // namespace rockhaul
