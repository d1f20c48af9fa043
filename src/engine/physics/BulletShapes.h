#pragma once
// Bullet shapes for collider descriptions; internal to the physics module.
#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/physics/Collider.h"

namespace rh {

// What is wrong with a collider's own numbers (a scene file's), or "" when nothing is.
std::string ShapeProblem(const ColliderShape& shape);

// The shape at the object's scale. Degenerate sizes (a scale tweened from zero, a bad field)
// become a tiny extent rather than a broken shape.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale);

}  // namespace rh
