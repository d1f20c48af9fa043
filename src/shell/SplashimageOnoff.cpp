/*
 * Alternates two pictures through a pair of methods that each schedule the other: the first shows
 * at 0 s, the second at 1.5 s, the first again at 3 s. No step ends the cycle.
 */
#include "shell/SplashimageOnoff.h"

#include "engine/core/GameObject.h"

namespace rockhaul {

void SplashimageOnoff::Start() {
  CalltoImageOn();
}

void SplashimageOnoff::CalltoImageOn() {
  // Both pictures are set, so the start state in the scene does not matter.
  Spalsh1->SetActive(true);
  spalash2->SetActive(false);
  Invoke("CalltoImageOff", 1.5);
}

void SplashimageOnoff::CalltoImageOff() {
  Spalsh1->SetActive(false);
  spalash2->SetActive(true);
  Invoke("CalltoImageOn", 1.5);
}

void SplashimageOnoff::Describe(rh::ClassBuilder<SplashimageOnoff>& c) {
  c.field("Spalsh1", &SplashimageOnoff::Spalsh1)
      .required()
      .field("spalash2", &SplashimageOnoff::spalash2)
      .required()
      .method("CalltoImageOn", &SplashimageOnoff::CalltoImageOn)
      .method("CalltoImageOff", &SplashimageOnoff::CalltoImageOff);
}

}  // namespace rockhaul
