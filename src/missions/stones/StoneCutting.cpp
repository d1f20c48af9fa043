#include "missions/stones/StoneCutting.h"

#include "engine/core/Log.h"
#include "missions/stones/DrillBtnAction.h"
#include "missions/stones/EnemyHealth.h"
#include "missions/stones/Level5completed.h"

namespace rockhaul {

void StoneCutting::OnTriggerStay(rh::GameObject& other) {
  if (!other.CompareTag("Drill")) return;
  rh::Log::Write("Drill heare");
  // A level without a drill switch has a drill that never runs.
  if (DrillBtnAction::Instance && DrillBtnAction::Instance->Drillison) {
    Myparticles->SetActive(true);
    Invoke("CalltoHealth", 0.01);
  } else {
    Myparticles->SetActive(false);
  }
}

void StoneCutting::CalltoHealth() {
  // Single precision on purpose: 99 steps from 0 stay just below the mark, the 100th passes it.
  EnemyHealth::Health += 0.01f;
  if (EnemyHealth::Health >= 0.99f) {
    rh::Log::Write("Drill destroy");
    EnemyHealth::Health = 0.0f;
    Level5completed::TargetsFinished += 1;
    Myparticles->SetActive(false);
    gameObject().SetActive(false);
  }
}

void StoneCutting::OnTriggerExit(rh::GameObject& other) {
  if (!other.CompareTag("Drill")) return;
  rh::Log::Write("Drill Exit");
  Myparticles->SetActive(false);
}

void StoneCutting::Describe(rh::ClassBuilder<StoneCutting>& c) {
  c.field("Myparticles", &StoneCutting::Myparticles)
      .required()
      .method("CalltoHealth", &StoneCutting::CalltoHealth);
}

}  // namespace rockhaul
