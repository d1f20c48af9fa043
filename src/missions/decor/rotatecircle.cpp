/*
 * Turns the object about x by speed degrees a frame; it spins in place without moving along.
 */
#include "missions/decor/rotatecircle.h"

#include "engine/core/Transform.h"

namespace rockhaul {

void rotatecircle::Update() {
  transform().Rotate({1.0f, 0.0f, 0.0f}, speed);
}

void rotatecircle::Describe(rh::ClassBuilder<rotatecircle>& c) {
  c.field("speed", &rotatecircle::speed);
}

}  // namespace rockhaul
