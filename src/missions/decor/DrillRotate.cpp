/*
 * Turns the object about z by speed degrees a frame, with no spin-up or slowing down.
 */
#include "missions/decor/DrillRotate.h"

#include "engine/core/Transform.h"

namespace rockhaul {

void DrillRotate::Update() {
  transform().Rotate({0.0f, 0.0f, 1.0f}, speed);
}

void DrillRotate::Describe(rh::ClassBuilder<DrillRotate>& c) {
  c.field("speed", &DrillRotate::speed);
}

}  // namespace rockhaul
