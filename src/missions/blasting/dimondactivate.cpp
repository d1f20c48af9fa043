/*
 * Swaps five boxes for diamonds one second apart and then ends the level. The first swap comes 15
 * s after the start and the fifth at 19 s, and LevelComplete loads at 19.5 s. The steps form a
 * chain of Invoke calls, each naming the next, with Swap doing the shared work.
 */
#include "missions/blasting/dimondactivate.h"

#include "engine/core/Engine.h"

namespace rockhaul {

void dimondactivate::Start() {
  Invoke("CalltoDimond", 15.0);
}

// The box vanishes at once and is destroyed a second later, so the reference passed in must not be
// used by later steps; each step takes its own pair.
void dimondactivate::Swap(rh::GameObject& dimond, rh::GameObject& box) {
  dimond.SetActive(true);
  box.SetActive(false);
  engine().Destroy(box, 1.0);
}

void dimondactivate::CalltoDimond() {
  Swap(*Dimond1, *box1);
  Invoke("Calltodimond2", 1.0);
}

void dimondactivate::Calltodimond2() {
  Swap(*Dimond2, *box2);
  Invoke("Calltodimond3", 1.0);
}

void dimondactivate::Calltodimond3() {
  Swap(*Dimond3, *box3);
  Invoke("Calltodimond4", 1.0);
}

void dimondactivate::Calltodimond4() {
  Swap(*Dimond4, *box4);
  Invoke("Calltodimond5", 1.0);
}

// The last step waits only 0.5 s, so the scene change falls before the 1 s delay on box5's
// destruction has run out.
void dimondactivate::Calltodimond5() {
  Swap(*Dimond5, *box5);
  Invoke("CalltoFire", 0.5);
}

void dimondactivate::CalltoFire() {
  engine().LoadScene("LevelComplete");
}

// The method strings match the names given to Invoke and have to change along with them.
void dimondactivate::Describe(rh::ClassBuilder<dimondactivate>& c) {
  c.field("Dimond1", &dimondactivate::Dimond1)
      .required()
      .field("Dimond2", &dimondactivate::Dimond2)
      .required()
      .field("Dimond3", &dimondactivate::Dimond3)
      .required()
      .field("Dimond4", &dimondactivate::Dimond4)
      .required()
      .field("Dimond5", &dimondactivate::Dimond5)
      .required()
      .field("box1", &dimondactivate::box1)
      .required()
      .field("box2", &dimondactivate::box2)
      .required()
      .field("box3", &dimondactivate::box3)
      .required()
      .field("box4", &dimondactivate::box4)
      .required()
      .field("box5", &dimondactivate::box5)
      .required()
      .method("CalltoDimond", &dimondactivate::CalltoDimond)
      .method("Calltodimond2", &dimondactivate::Calltodimond2)
      .method("Calltodimond3", &dimondactivate::Calltodimond3)
      .method("Calltodimond4", &dimondactivate::Calltodimond4)
      .method("Calltodimond5", &dimondactivate::Calltodimond5)
      .method("CalltoFire", &dimondactivate::CalltoFire);
}

}  // namespace rockhaul
