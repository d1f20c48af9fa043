/*
 * Plays the menu explosions as a chain in which each step schedules the next, so delays add up: 5,
 * then 5 + 3 = 8, then 8 + 3 = 11 s. Each step also removes the bomb before it.
 */
#include "shell/MenuBombs.h"

#include "engine/core/Engine.h"

namespace rockhaul {

void MenuBombs::Start() {
  Invoke("CalltoBomb1", 5.0);
}

void MenuBombs::CalltoBomb1() {
  Bomb1->SetActive(true);
  Invoke("Calltobomb2", 3.0);
}

void MenuBombs::Calltobomb2() {
  engine().Destroy(*Bomb1);
  Bomb2->SetActive(true);
  Invoke("Calltobomb3", 3.0);
}

void MenuBombs::Calltobomb3() {
  engine().Destroy(*Bomb2);
  Bomb3->SetActive(true);
  // No later step removes the last bomb, hence the delayed destroy.
  engine().Destroy(*Bomb3, 5.0);
}

void MenuBombs::Describe(rh::ClassBuilder<MenuBombs>& c) {
  c.field("Bomb1", &MenuBombs::Bomb1)
      .field("Bomb2", &MenuBombs::Bomb2)
      .field("Bomb3", &MenuBombs::Bomb3)
      .method("CalltoBomb1", &MenuBombs::CalltoBomb1)
      .method("Calltobomb2", &MenuBombs::Calltobomb2)
      .method("Calltobomb3", &MenuBombs::Calltobomb3);
}

}  // namespace rockhaul
