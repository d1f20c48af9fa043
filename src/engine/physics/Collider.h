#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace rh {

class PhysicsWorld;
class Rigidbody;

// The solid a collider stands for, in its object's own units (the object's scale applies on
// top).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 size{1.0f};  // box: edge lengths
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: end to end, caps included
  int axis = 1;          // capsule: 0 x, 1 y, 2 z
  bool operator==(const ColliderShape&) const = default;
};

// Base of the colliders: a solid or a trigger volume on its object, offset by `center` in
// the object's frame. It moves with the Rigidbody on its object or its nearest ancestor; with
// none it is static (code may still move it). It is in the physics world while enabled on a
// shown object.
class Collider : public Component {
 public:
  Collider() = default;
  ~Collider() override;

  // A trigger reports overlaps and never pushes; switching it takes effect at the next step.
  bool isTrigger = false;
  glm::vec3 center{0.0f};

  virtual ColliderShape shape() const = 0;
  // The Rigidbody this collider moves with, or null when static or out of the world.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  template <class C>
  static void DescribeCommon(ClassBuilder<C>& c) {
    c.field("isTrigger", static_cast<bool C::*>(&C::isTrigger))
        .field("center", static_cast<glm::vec3 C::*>(&C::center));
  }

 private:
  void Leave();

  Ref<PhysicsWorld> world_;  // the world it is in, while it is
};

}  // namespace rh
