#include "missions/checkpoints/ObstacleTrigger.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace rockhaul {

void ObstacleTrigger::Start() {
  ObstacleObj->SetActive(false);
}

void ObstacleTrigger::OnTriggerEnter(rh::GameObject& other) {
  if (other.CompareTag("Player")) StartFalling();
}

void ObstacleTrigger::StartFalling() {
  ObstacleObj->SetActive(true);
  ObstacleObj->GetComponent<rh::Rigidbody>()->isKinematic = false;
  Invoke("DestroyTrigger", 2.0);
}

void ObstacleTrigger::DestroyTrigger() {
  engine().Destroy(gameObject());
}

void ObstacleTrigger::Describe(rh::ClassBuilder<ObstacleTrigger>& c) {
  c.field("ObstacleObj", &ObstacleTrigger::ObstacleObj)
      .method("StartFalling", &ObstacleTrigger::StartFalling)
      .method("DestroyTrigger", &ObstacleTrigger::DestroyTrigger);
}

}  // namespace rockhaul
