/*
 * Switches the drill's rotation, sound and running flag together, and publishes itself through
 * Instance so that the stones can read the flag before they cut.
 */
#include "missions/stones/DrillBtnAction.h"

#include "missions/decor/DrillRotate.h"
#include "missions/stones/EnemyHealth.h"

namespace rockhaul {

void DrillBtnAction::Start() {
  Instance = this;
  // A new drilling level starts its cut from nothing, whatever an earlier play left.
  EnemyHealth::Health = 0.0f;
}

void DrillBtnAction::DrillOn() {
  Drill->GetComponent<DrillRotate>()->setEnabled(true);
  Drillison = true;
  DrillSound->Play();
}

// From here on, a stone still touching the drill turns its particles off and queues no more
// cutting steps.
void DrillBtnAction::DrillOff() {
  Drillison = false;
  Drill->GetComponent<DrillRotate>()->setEnabled(false);
  DrillSound->Stop();
}

void DrillBtnAction::Describe(rh::ClassBuilder<DrillBtnAction>& c) {
  c.field("DrillSound", &DrillBtnAction::DrillSound)
      .required()
      .field("Drill", &DrillBtnAction::Drill)
      .required<DrillRotate>()
      .field("Drillison", &DrillBtnAction::Drillison)
      .method("DrillOn", &DrillBtnAction::DrillOn)
      .method("DrillOff", &DrillBtnAction::DrillOff);
}

}  // namespace rockhaul
