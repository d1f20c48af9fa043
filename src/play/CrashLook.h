#pragma once
#include "engine/core/GameObject.h"

namespace rockhaul {

// The look of a crash that ends the level: a flash and sparks where the machine hit, a splash
// when it went into `water` (may be null), and a short shake of the view. Only looks: it adds
// effects to the machine, which the game never reads, and leaves every timing as it was.
void ShowCrash(rh::GameObject& machine, const rh::GameObject* water);

}  // namespace rockhaul
