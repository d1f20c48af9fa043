/*
 * Sets up a single endless tween in Start, which then moves the arrow without any Update here.
 */
#include "missions/decor/ArrowAnim.h"

#include "engine/tween/Tween.h"

namespace rockhaul {

void ArrowAnim::Start() {
  // With y left out the arrow keeps its height. The targets are positions, not offsets: from x 2
  // with EndXPos 5 it sways between 2 and 5.
  rh::Tween::MoveTo(gameObject(), {.x = EndXPos,
                                   .z = EndZPos,
                                   .time = Time,
                                   .isLocal = true,
                                   .easeType = "linear",
                                   .loopType = rh::LoopType::PingPong});
}

void ArrowAnim::Describe(rh::ClassBuilder<ArrowAnim>& c) {
  c.field("EndXPos", &ArrowAnim::EndXPos)
      .field("EndZPos", &ArrowAnim::EndZPos)
      .field("Time", &ArrowAnim::Time);
}

}  // namespace rockhaul
