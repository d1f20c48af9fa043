#include "engine/EngineComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerEvents.h"

namespace rh {

void RegisterPhysicsComponents() {
  Registry& r = Registry::Get();
  r.Add<Rigidbody>("Rigidbody");
  r.Add<BoxCollider>("BoxCollider");
  r.Add<SphereCollider>("SphereCollider");
  r.Add<CapsuleCollider>("CapsuleCollider");
  r.Add<TriggerEvents>("TriggerEvents");
}

}  // namespace rh
