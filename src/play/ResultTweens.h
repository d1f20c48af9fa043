#pragma once
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace rockhaul {

// The result screens' entrance: 0.7 s spring tweens back to the authored place or size.
inline void SlideUpFrom(rh::GameObject& o, float delay) {
  rh::Tween::MoveFrom(
      o, {.y = -2000.0f, .time = 0.7f, .delay = delay, .isLocal = true, .easeType = "spring"});
}
inline void GrowFrom(rh::GameObject& o, float delay) {
  rh::Tween::ScaleFrom(
      o,
      {.x = 0.0f, .y = 0.0f, .time = 0.7f, .delay = delay, .isLocal = true, .easeType = "spring"});
}

}  // namespace rockhaul
