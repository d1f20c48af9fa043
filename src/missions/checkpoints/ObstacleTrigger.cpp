#include "missions/checkpoints/ObstacleTrigger.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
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
  // Only a trigger without a collider gets here without a body to drop (called by name).
  if (auto* body = ObstacleObj->GetComponent<rh::Rigidbody>()) body->isKinematic = false;
  Invoke("DestroyTrigger", 2.0);
}

void ObstacleTrigger::DestroyTrigger() {
  engine().Destroy(gameObject());
}

void ObstacleTrigger::Describe(rh::ClassBuilder<ObstacleTrigger>& c) {
  // Some levels use a trigger no vehicle can enter, only to hide an object at the start; one
  // that can be entered must have something that falls.
  c.field("ObstacleObj", &ObstacleTrigger::ObstacleObj)
      .required()
      .requirement([](const ObstacleTrigger& t) {
        if (!t.gameObject().GetComponent<rh::Collider>() ||
            t.ObstacleObj->GetComponent<rh::Rigidbody>())
          return std::string();
        return "object '" + t.ObstacleObj->path() + "' carries no Rigidbody to fall with";
      })
      .method("StartFalling", &ObstacleTrigger::StartFalling)
      .method("DestroyTrigger", &ObstacleTrigger::DestroyTrigger);
}

}  // namespace rockhaul
