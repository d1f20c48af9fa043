/*
 * Plays the mine blast as a chain in which each step switches objects and then schedules the next
 * by name with Invoke. Start brings up the help after 6 s and stops the game clock; the chain
 * proper begins when Helpbombbtn runs. Counted from then, the delays add up to the camera at 2.5
 * s, the explosion waves at 6.65, 7.85 and 9.35 s, and the LevelComplete scene at 11.85 s.
 * Changing one delay shifts every later step.
 */
#include "missions/blasting/BlastTime.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "play/level1timemanager.h"

namespace rockhaul {

void BlastTime::Start() {
  Invoke("CallHelptobomb", 6.0);
}

// The time scale stays at 0 until Helpbombbtn sets it back to 1; no other step in this class does
// so.
void BlastTime::CallHelptobomb() {
  BombHelp->SetActive(true);
  engine().time().SetTimeScale(0.0);
}

// A double tap runs the chain twice; every step only switches things, so that is harmless.
void BlastTime::Helpbombbtn() {
  // Undoes the pause from CallHelptobomb. The first step is called directly, so the character sits
  // down on the press itself and not after a delay.
  engine().time().SetTimeScale(1.0);
  BombHelp->SetActive(false);
  CalltoCharecterAnim();
}

// Both components are fetched and used without a null check; Describe demands them on these two
// objects through required.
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

// Camera2 comes on here, but Camera1 goes off only in CalltoCamera 4.05 s later, so the switch
// never passes through a moment with both turned off.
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

// First wave: the nine bombs are hidden, not destroyed, in the same step that shows the first two
// explosions, so the blasts take their place at once.
void BlastTime::CalltoBomb() {
  for (rh::GameObject* bomb : {Bomb1.get(), Bomb2.get(), Bomb3.get(), Bomb4.get(), Bomb5.get(),
                               Bomb6.get(), Bomb7.get(), Bomb8.get(), Bomb9.get()})
    bomb->SetActive(false);
  bombexplo1->SetActive(true);
  bombexplo2->SetActive(true);
  Invoke("CalltoBomb2", 0.05);
}

// Only passes the time: its 1.15 s and the 0.05 s before it put the second wave 1.2 s after the
// first.
void BlastTime::CalltoBomb2() {
  Invoke("Calltobomb2explosition", 1.15);
}

// Second wave, one explosion on each side of the mine's disappearance. An effect is any component
// on the mine that derives from rh::Effect; the cast gives null for the others, which are skipped.
void BlastTime::Calltobomb2explosition() {
  bombexplo3->SetActive(true);
  // The mine stays in the scene (its collider too); it is only no longer drawn.
  mine->GetComponent<rh::MeshRenderer>()->setEnabled(false);
  // The face comes down in its look alone: the chips and dust waiting on it go off now.
  for (const auto& c : mine->components())
    if (auto* fall = dynamic_cast<rh::Effect*>(c.get())) fall->Play();
  bombexplo4->SetActive(true);
  Invoke("Calltomineof", 1.5);
}

// Third and last wave; the 2.5 s that follow leave it on screen before the scene changes.
void BlastTime::Calltomineof() {
  bombexplo5->SetActive(true);
  bombexplo6->SetActive(true);
  Invoke("CalltoFinish", 2.5);
}

void BlastTime::CalltoFinish() {
  engine().LoadScene("LevelComplete");
}

// Each step that Invoke names is listed here under the same string, so renaming one means changing
// both. The typed required calls name the components the steps fetch from mine, CharecterAnim and
// Cylinder.
void BlastTime::Describe(rh::ClassBuilder<BlastTime>& c) {
  c.field("Camera1", &BlastTime::Camera1)
      .required()
      .field("Camera2", &BlastTime::Camera2)
      .required()
      .field("Bomb1", &BlastTime::Bomb1)
      .required()
      .field("Bomb2", &BlastTime::Bomb2)
      .required()
      .field("Bomb3", &BlastTime::Bomb3)
      .required()
      .field("Bomb4", &BlastTime::Bomb4)
      .required()
      .field("Bomb5", &BlastTime::Bomb5)
      .required()
      .field("Bomb6", &BlastTime::Bomb6)
      .required()
      .field("Bomb7", &BlastTime::Bomb7)
      .required()
      .field("Bomb8", &BlastTime::Bomb8)
      .required()
      .field("Bomb9", &BlastTime::Bomb9)
      .required()
      .field("bombexplo1", &BlastTime::bombexplo1)
      .required()
      .field("bombexplo2", &BlastTime::bombexplo2)
      .required()
      .field("bombexplo3", &BlastTime::bombexplo3)
      .required()
      .field("bombexplo4", &BlastTime::bombexplo4)
      .required()
      .field("bombexplo5", &BlastTime::bombexplo5)
      .required()
      .field("bombexplo6", &BlastTime::bombexplo6)
      .required()
      .field("mine", &BlastTime::mine)
      .required<rh::MeshRenderer>()
      .field("CharecterAnim", &BlastTime::CharecterAnim)
      .required<rh::Animation>()
      .field("Cylinder", &BlastTime::Cylinder)
      .required<rh::Animator>()
      .field("bombcylider1", &BlastTime::bombcylider1)
      .required()
      .field("bombcylider2", &BlastTime::bombcylider2)
      .required()
      .field("bombimage", &BlastTime::bombimage)
      .required()
      .field("BombHelp", &BlastTime::BombHelp)
      .required()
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
