#include "missions/pedestrians/WalktoBus.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace rockhaul {

void WalktoBus::StartWalking() {
  rh::GameObject* climbPoint = engine().Find("ClimbPoint");
  gameObject().GetComponent<rh::Animation>()->Play("walk");
  const glm::vec3 target = climbPoint->transform().position();
  transform().LookAt(target, {0.0f, 1.0f, 0.0f});
  // The passenger keeps its own height: only x and z walk.
  rh::Tween::MoveTo(gameObject(),
                    {.x = target.x, .z = target.z, .time = 2.5f, .easeType = "linear"});
  // Gone before arriving, as if climbing in.
  Invoke("DestroyChar", 2.3);
}

void WalktoBus::DestroyChar() {
  engine().Destroy(gameObject());
}

void WalktoBus::Describe(rh::ClassBuilder<WalktoBus>& c) {
  c.method("StartWalking", &WalktoBus::StartWalking).method("DestroyChar", &WalktoBus::DestroyChar);
}

}  // namespace rockhaul
