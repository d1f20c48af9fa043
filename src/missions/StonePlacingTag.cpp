/*
 * Reacts to a stone reaching a trigger: the placing aids and the dozer's controls go off and the
 * help comes on at once, and cube1 follows 15 s later through Calltocube.
 */
#include "missions/StonePlacingTag.h"

namespace rockhaul {

// Objects with another tag leave everything as it is. A second stone sets the same states again
// and schedules one more Calltocube.
void StonePlacingTag::OnTriggerEnter(rh::GameObject& other) {
  if (!other.CompareTag("Stone")) return;
  cube2->SetActive(false);
  dozarcontrols->SetActive(false);
  help->SetActive(true);
  arrow->SetActive(false);
  round1->SetActive(false);
  round2->SetActive(false);
  Invoke("Calltocube", 15.0);
}

void StonePlacingTag::Calltocube() {
  cube1->SetActive(false);
}

void StonePlacingTag::Describe(rh::ClassBuilder<StonePlacingTag>& c) {
  c.field("cube1", &StonePlacingTag::cube1)
      .field("cube2", &StonePlacingTag::cube2)
      .field("help", &StonePlacingTag::help)
      .field("dozarcontrols", &StonePlacingTag::dozarcontrols)
      .field("arrow", &StonePlacingTag::arrow)
      .field("round1", &StonePlacingTag::round1)
      .field("round2", &StonePlacingTag::round2)
      .method("Calltocube", &StonePlacingTag::Calltocube);
}

}  // namespace rockhaul
