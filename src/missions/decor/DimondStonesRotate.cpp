/*
 * Turns the object about y by a fixed step each frame: speed 1.5 at 60 frames a second makes 90
 * degrees a second.
 */
#include "missions/decor/DimondStonesRotate.h"

#include "engine/core/Transform.h"

namespace rockhaul {

void DimondStonesRotate::Update() {
  transform().Rotate({0.0f, 1.0f, 0.0f}, speed);
}

void DimondStonesRotate::Describe(rh::ClassBuilder<DimondStonesRotate>& c) {
  c.field("speed", &DimondStonesRotate::speed);
}

}  // namespace rockhaul
