#include "missions/pedestrians/WalktoBus1.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace rockhaul {

void WalktoBus1::StartWalking() {
  rh::GameObject* climbPoint = engine().Find("ClimbPoint");
  gameObject().GetComponent<rh::Animation>()->Play("walk");
  const glm::vec3 target = climbPoint->transform().position();
  transform().LookAt(target, {0.0f, 1.0f, 0.0f});
  // The passenger keeps its own height: only x and z walk.
  rh::Tween::MoveTo(gameObject(),
                    {.x = target.x, .z = target.z, .time = 3.5f, .easeType = "linear"});
  // Gone before arriving, as if climbing in.
  Invoke("DestroyChar", 3.2);
}

void WalktoBus1::DestroyChar() {
  engine().Destroy(gameObject());
}

void WalktoBus1::Describe(rh::ClassBuilder<WalktoBus1>& c) {
  c.method("StartWalking", &WalktoBus1::StartWalking)
      .method("DestroyChar", &WalktoBus1::DestroyChar);
}

}  // namespace rockhaul
