/*
 * Turns the object about y by speed degrees a frame, read afresh each time, so changes show at
 * once.
 */
#include "missions/decor/circle1rotate.h"

#include "engine/core/Transform.h"

namespace rockhaul {

void circle1rotate::Update() {
  transform().Rotate({0.0f, 1.0f, 0.0f}, speed);
}

void circle1rotate::Describe(rh::ClassBuilder<circle1rotate>& c) {
  c.field("speed", &circle1rotate::speed);
}

}  // namespace rockhaul
