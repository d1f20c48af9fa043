#pragma once
#include "shell/BombSequence.h"

namespace rockhaul {

// Three bombs in a level, 5, 8 and 16 s after it starts; the level runs on.
struct Level2Bombs : rh::Named<BombSequence, "Level2Bombs", 8.0> {};

}  // namespace rockhaul
