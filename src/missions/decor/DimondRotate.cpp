/*
 * Turns the object about z by speed degrees a frame; a negative speed turns it backwards.
 */
#include "missions/decor/DimondRotate.h"

#include "engine/core/Transform.h"

namespace rockhaul {

void DimondRotate::Update() {
  transform().Rotate({0.0f, 0.0f, 1.0f}, speed);
}

void DimondRotate::Describe(rh::ClassBuilder<DimondRotate>& c) {
  c.field("speed", &DimondRotate::speed);
}

}  // namespace rockhaul
