/*
 * Runs the bombs as a chain in which each step schedules the next by name, so the strings given to
 * Invoke must match those in Describe.
 */
#include "shell/BombSequence.h"

#include "engine/core/Engine.h"

namespace rockhaul {

void BombSequence::Start() {
  Invoke("CalltoBomb1", 5.0);
}

void BombSequence::CalltoBomb1() {
  Bomb1->SetActive(true);
  Invoke("Calltobomb2", 3.0);
}

void BombSequence::Calltobomb2() {
  engine().Destroy(*Bomb1);
  Bomb2->SetActive(true);
  Invoke("Calltobomb3", thirdAfter_);
}

void BombSequence::Calltobomb3() {
  thirdShown_ = true;
  engine().Destroy(*Bomb2);
  Bomb3->SetActive(true);
  engine().Destroy(*Bomb3, 5.0);
}

void BombSequence::SkipToEnd() {
  // Otherwise a waiting step would still run and use bombs removed below.
  CancelInvoke();
  thirdShown_ = true;
  for (const rh::Ref<rh::GameObject>& bomb : {Bomb1, Bomb2, Bomb3})
    if (rh::GameObject* o = bomb.get()) engine().Destroy(*o);
}

}  // namespace rockhaul
