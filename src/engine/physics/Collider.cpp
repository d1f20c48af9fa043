#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace rh {

Collider::~Collider() {
  Leave();
}

void Collider::OnEnable() {
  PhysicsWorld& world = engine().physics();
  world_ = &world;
  world.Add(*this);
}

void Collider::OnDisable() {
  Leave();
}

// Safe from the destructor: the world may be gone already, and the object is half torn down.
void Collider::Leave() {
  if (PhysicsWorld* world = world_.get()) world->Remove(*this);
  world_ = nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsWorld* world = world_.get();
  return world ? world->AttachedRigidbody(*this) : nullptr;
}

}  // namespace rh
