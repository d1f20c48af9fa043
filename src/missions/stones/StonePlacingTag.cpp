#include "missions/stones/StonePlacingTag.h"

namespace rockhaul {
namespace {

// The markers can sit inside a pile the dozer collects, which goes with everything in it; the
// rest of the switches still happen.
void Switch(const rh::Ref<rh::GameObject>& object, bool on) {
  if (rh::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void StonePlacingTag::OnTriggerEnter(rh::GameObject& other) {
  if (!other.CompareTag("Stone")) return;
  Switch(cube2, false);
  Switch(dozarcontrols, false);
  Switch(help, true);
  Switch(arrow, false);
  Switch(round1, false);
  Switch(round2, false);
  Invoke("Calltocube", 15.0);
}

void StonePlacingTag::Calltocube() {
  Switch(cube1, false);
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
