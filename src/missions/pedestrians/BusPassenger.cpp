#include "missions/pedestrians/BusPassenger.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace rockhaul {

void BusPassenger::StartWalking() {
  rh::GameObject* climbPoint = engine().Find("ClimbPoint");
  gameObject().GetComponent<rh::Animation>()->Play("walk");
  const glm::vec3 target = climbPoint->transform().position();
  transform().LookAt(target, {0.0f, 1.0f, 0.0f});
  // The passenger keeps its own height: only x and z walk.
  rh::Tween::MoveTo(gameObject(),
                    {.x = target.x, .z = target.z, .time = walkTime_, .easeType = "linear"});
  // Gone before arriving, as if climbing in.
  Invoke("DestroyChar", goneAfter_);
}

void BusPassenger::DestroyChar() {
  engine().Destroy(gameObject());
}

}  // namespace rockhaul
