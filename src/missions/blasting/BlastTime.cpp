#include "missions/blasting/BlastTime.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "play/level1timemanager.h"

namespace rockhaul {

void BlastTime::Start() {
  Invoke("CallHelptobomb", 6.0);
}

void BlastTime::CallHelptobomb() {
  BombHelp->SetActive(true);
  engine().time().SetTimeScale(0.0);
}

// A double tap runs the chain twice; every step only switches things, so that is harmless.
void BlastTime::Helpbombbtn() {
  engine().time().SetTimeScale(1.0);
  BombHelp->SetActive(false);
  CalltoCharecterAnim();
}

void BlastTime::CalltoCharecterAnim() {
  CharecterAnim->GetComponent<rh::Animation>()->Play("Sit");
  Cylinder->GetComponent<rh::Animator>()->setEnabled(true);
  Invoke("CalltoCylider", 1.5);
}

void BlastTime::CalltoCylider() {
  bombcylider1->SetActive(false);
  bombcylider2->SetActive(true);
  Invoke("CalltoCamera1", 1.0);
}

void BlastTime::CalltoCamera1() {
  Camera2->SetActive(true);
  bombimage->SetActive(true);
  // Its countdown starts with its first enabling, so it sits disabled on this object until now.
  gameObject().GetComponent<level1timemanager>()->setEnabled(true);
  Invoke("CalltoCamera", 4.05);
}

void BlastTime::CalltoCamera() {
  bombimage->SetActive(false);
  Camera1->SetActive(false);
  Invoke("CalltoBomb", 0.1);
}

void BlastTime::CalltoBomb() {
  for (rh::GameObject* bomb : {Bomb1.get(), Bomb2.get(), Bomb3.get(), Bomb4.get(), Bomb5.get(),
                               Bomb6.get(), Bomb7.get(), Bomb8.get(), Bomb9.get()})
    bomb->SetActive(false);
  bombexplo1->SetActive(true);
  bombexplo2->SetActive(true);
  Invoke("CalltoBomb2", 0.05);
}

void BlastTime::CalltoBomb2() {
  Invoke("Calltobomb2explosition", 1.15);
}

void BlastTime::Calltobomb2explosition() {
  bombexplo3->SetActive(true);
  // The mine stays in the scene (its collider too); it is only no longer drawn.
  mine->GetComponent<rh::MeshRenderer>()->setEnabled(false);
  bombexplo4->SetActive(true);
  Invoke("Calltomineof", 1.5);
}

void BlastTime::Calltomineof() {
  bombexplo5->SetActive(true);
  bombexplo6->SetActive(true);
  Invoke("CalltoFinish", 2.5);
}

void BlastTime::CalltoFinish() {
  engine().LoadScene("LevelComplete");
}

void BlastTime::Describe(rh::ClassBuilder<BlastTime>& c) {
  c.field("Camera1", &BlastTime::Camera1)
      .field("Camera2", &BlastTime::Camera2)
      .field("Bomb1", &BlastTime::Bomb1)
      .field("Bomb2", &BlastTime::Bomb2)
      .field("Bomb3", &BlastTime::Bomb3)
      .field("Bomb4", &BlastTime::Bomb4)
      .field("Bomb5", &BlastTime::Bomb5)
      .field("Bomb6", &BlastTime::Bomb6)
      .field("Bomb7", &BlastTime::Bomb7)
      .field("Bomb8", &BlastTime::Bomb8)
      .field("Bomb9", &BlastTime::Bomb9)
      .field("bombexplo1", &BlastTime::bombexplo1)
      .field("bombexplo2", &BlastTime::bombexplo2)
      .field("bombexplo3", &BlastTime::bombexplo3)
      .field("bombexplo4", &BlastTime::bombexplo4)
      .field("bombexplo5", &BlastTime::bombexplo5)
      .field("bombexplo6", &BlastTime::bombexplo6)
      .field("mine", &BlastTime::mine)
      .field("CharecterAnim", &BlastTime::CharecterAnim)
      .field("Cylinder", &BlastTime::Cylinder)
      .field("bombcylider1", &BlastTime::bombcylider1)
      .field("bombcylider2", &BlastTime::bombcylider2)
      .field("bombimage", &BlastTime::bombimage)
      .field("BombHelp", &BlastTime::BombHelp)
      .method("Helpbombbtn", &BlastTime::Helpbombbtn)
      .method("CallHelptobomb", &BlastTime::CallHelptobomb)
      .method("CalltoCharecterAnim", &BlastTime::CalltoCharecterAnim)
      .method("CalltoCylider", &BlastTime::CalltoCylider)
      .method("CalltoCamera1", &BlastTime::CalltoCamera1)
      .method("CalltoCamera", &BlastTime::CalltoCamera)
      .method("CalltoBomb", &BlastTime::CalltoBomb)
      .method("CalltoBomb2", &BlastTime::CalltoBomb2)
      .method("Calltobomb2explosition", &BlastTime::Calltobomb2explosition)
      .method("Calltomineof", &BlastTime::Calltomineof)
      .method("CalltoFinish", &BlastTime::CalltoFinish);
}

}  // namespace rockhaul
