#pragma once
#include "shell/BombSequence.h"

namespace rockhaul {

// The menu's intro: three explosions in turn, 5, 8 and 11 s after the scene starts.
struct MenuBombs : rh::Named<BombSequence, "MenuBombs", 3.0> {};

}  // namespace rockhaul
