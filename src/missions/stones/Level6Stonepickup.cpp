/*
 * Shows the stone when a "Doser" enters, then waits 0.5 s before changing scene; loading at once
 * would leave the stone no time to be seen.
 */
#include "missions/stones/Level6Stonepickup.h"

#include "engine/core/Engine.h"

namespace rockhaul {

void Level6Stonepickup::OnTriggerEnter(rh::GameObject& other) {
  if (!other.CompareTag("Doser")) return;
  Stone->SetActive(true);
  Invoke("CalltoFinish", 0.5);
}

void Level6Stonepickup::CalltoFinish() {
  engine().LoadScene("LevelComplete");
}

void Level6Stonepickup::Describe(rh::ClassBuilder<Level6Stonepickup>& c) {
  c.field("Stone", &Level6Stonepickup::Stone)
      .required()
      .method("CalltoFinish", &Level6Stonepickup::CalltoFinish);
}

}  // namespace rockhaul
