/*
 * Loads the LevelComplete scene when a zone tagged Finish is entered; Describe stays empty because
 * the class has no fields or named calls.
 */
#include "missions/checkpoints/LevelFinishTag.h"

#include "engine/core/Engine.h"

namespace rockhaul {

void LevelFinishTag::OnTriggerEnter(rh::GameObject& other) {
  if (other.CompareTag("Finish")) engine().LoadScene("LevelComplete");
}

void LevelFinishTag::Describe(rh::ClassBuilder<LevelFinishTag>&) {}

}  // namespace rockhaul
