/*
 * A "Doser" entering the zone starts a 2.5 s wait; then the stone is switched on, the cue shown
 * and the zone destroyed 0.5 s later, 3 s after contact in all.
 */
#include "missions/stones/DozerPickuptag.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "missions/stones/PickupCue.h"

namespace rockhaul {

void DozerPickuptag::Start() {
  // The blade passes through the stone it collects instead of pushing it away.
  dozer->GetComponent<rh::BoxCollider>()->isTrigger = true;
}

void DozerPickuptag::OnTriggerEnter(rh::GameObject& other) {
  if (!other.CompareTag("Doser")) return;
  Invoke("CalltoControls", 2.5);
}

void DozerPickuptag::CalltoControls() {
  dozerinsidestone->SetActive(true);
  // Without a cue in the scene the pick-up still completes, just with no banner or sound.
  if (PickupCue* cue = PickupCue::Instance.get()) cue->Show(cueText);
  engine().Destroy(gameObject(), 0.5);
}

void DozerPickuptag::Describe(rh::ClassBuilder<DozerPickuptag>& c) {
  c.field("dozer", &DozerPickuptag::dozer)
      .required<rh::BoxCollider>()
      .field("dozerinsidestone", &DozerPickuptag::dozerinsidestone)
      .required()
      .field("cueText", &DozerPickuptag::cueText)
      .looksOnly()
      .method("CalltoControls", &DozerPickuptag::CalltoControls);
}

}  // namespace rockhaul
