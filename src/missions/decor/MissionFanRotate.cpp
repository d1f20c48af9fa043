/*
 * Turns the object about z each frame: speed 6 takes 60 frames for a full circle.
 */
#include "missions/decor/MissionFanRotate.h"

#include "engine/core/Transform.h"

namespace rockhaul {

void MissionFanRotate::Update() {
  transform().Rotate({0.0f, 0.0f, 1.0f}, speed);
}

void MissionFanRotate::Describe(rh::ClassBuilder<MissionFanRotate>& c) {
  c.field("speed", &MissionFanRotate::speed);
}

}  // namespace rockhaul
