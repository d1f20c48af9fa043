/*
 * Turns the object about z each frame; frame time plays no part, so a higher frame rate spins it
 * faster.
 */
#include "missions/decor/LevelSelImagerotate.h"

#include "engine/core/Transform.h"

namespace rockhaul {

void LevelSelImagerotate::Update() {
  transform().Rotate({0.0f, 0.0f, 1.0f}, speed);
}

void LevelSelImagerotate::Describe(rh::ClassBuilder<LevelSelImagerotate>& c) {
  c.field("speed", &LevelSelImagerotate::speed);
}

}  // namespace rockhaul
