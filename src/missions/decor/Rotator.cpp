/*
 * Picks the unit axis once, at construction, so that Update only has to apply speed to it.
 */
#include "missions/decor/Rotator.h"

#include "engine/core/Transform.h"

namespace rockhaul {

// Any value other than kX or kY ends up as the z axis.
Rotator::Rotator(Axis axis)
    : axis_(axis == Axis::kX   ? glm::vec3(1.0f, 0.0f, 0.0f)
            : axis == Axis::kY ? glm::vec3(0.0f, 1.0f, 0.0f)
                               : glm::vec3(0.0f, 0.0f, 1.0f)) {}

void Rotator::Update() {
  transform().Rotate(axis_, speed);
}

}  // namespace rockhaul
