/*
 * Registers the rigid body, the three collider shapes and the trigger events component with the
 * shared Registry, by type alone: no instance is passed.
 */
#include "engine/EngineComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerEvents.h"

namespace rh {

void RegisterPhysicsComponents() {
  Registry& r = Registry::Get();
  r.Add<Rigidbody>();
  r.Add<BoxCollider>();
  r.Add<SphereCollider>();
  r.Add<CapsuleCollider>();
  r.Add<TriggerEvents>();
}

}  // namespace rh
