/*
 * Shows the help and the dozer controls on a collision with the player; a further contact within
 * the half second before removal repeats the same calls.
 */
#include "missions/checkpoints/level2Help.h"

#include "engine/core/Engine.h"

namespace rockhaul {

void level2Help::OnCollisionEnter(rh::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  help2->SetActive(true);
  dozercontrols->SetActive(true);
  engine().Destroy(gameObject(), 0.5);
}

void level2Help::Describe(rh::ClassBuilder<level2Help>& c) {
  c.field("help2", &level2Help::help2)
      .required()
      .field("dozercontrols", &level2Help::dozercontrols)
      .required();
}

}  // namespace rockhaul
