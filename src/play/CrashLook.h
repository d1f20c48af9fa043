#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace rockhaul {

// The look of a crash that ends the level: a flash and sparks where the machine hit
// `obstacle`, a splash instead when the obstacle is water, and a short shake of the view. Only
// looks: it adds effects to the machine, which the game never reads, and leaves every timing
// as it was.
void ShowCrash(rh::GameObject& machine, const rh::GameObject& obstacle, bool water);

// Where the machine's front meets the obstacle: the point of the obstacle's collider box
// nearest the middle of the machine's nose (the nose itself when the obstacle has no box).
glm::vec3 ImpactPoint(const rh::GameObject& machine, const rh::GameObject& obstacle);

}  // namespace rockhaul
