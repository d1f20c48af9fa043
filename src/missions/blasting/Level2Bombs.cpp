/*
 * Shows three bombs in turn, each step scheduling the next: Bomb1 at 5 s, Bomb2 at 8 s and Bomb3
 * at 16 s after the start. A bomb is destroyed as its successor appears.
 */
#include "missions/blasting/Level2Bombs.h"

#include "engine/core/Engine.h"

namespace rockhaul {

void Level2Bombs::Start() {
  Invoke("CalltoBomb1", 5.0);
}

void Level2Bombs::CalltoBomb1() {
  Bomb1->SetActive(true);
  Invoke("Calltobomb2", 3.0);
}

void Level2Bombs::Calltobomb2() {
  engine().Destroy(*Bomb1);
  Bomb2->SetActive(true);
  Invoke("Calltobomb3", 8.0);
}

// Bomb3 has no successor to remove it, so its own destruction is scheduled here, 5 s on, at 21 s.
void Level2Bombs::Calltobomb3() {
  engine().Destroy(*Bomb2);
  Bomb3->SetActive(true);
  engine().Destroy(*Bomb3, 5.0);
}

void Level2Bombs::Describe(rh::ClassBuilder<Level2Bombs>& c) {
  c.field("Bomb1", &Level2Bombs::Bomb1)
      .field("Bomb2", &Level2Bombs::Bomb2)
      .field("Bomb3", &Level2Bombs::Bomb3)
      .method("CalltoBomb1", &Level2Bombs::CalltoBomb1)
      .method("Calltobomb2", &Level2Bombs::Calltobomb2)
      .method("Calltobomb3", &Level2Bombs::Calltobomb3);
}

}  // namespace rockhaul
