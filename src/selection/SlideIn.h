#pragma once
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace rockhaul {

// The selection screens' entrance: from below the screen back to the authored place.
inline void SlideIn(rh::GameObject& o, float delay) {
  rh::Tween::MoveFrom(
      o, {.y = -2000.0f, .time = 0.7f, .delay = delay, .isLocal = true, .easeType = "spring"});
}

}  // namespace rockhaul
