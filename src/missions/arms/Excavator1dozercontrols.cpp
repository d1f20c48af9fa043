/*
 * Drives the excavator-dozer's two joints from two sliders, both tilting about the local X axis.
 * Each slider method sets its joint and passes the angle to whine_, and Update then sounds the
 * frame's total movement.
 */
#include "missions/arms/Excavator1dozercontrols.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rockhaul {

void Excavator1dozercontrols::Slider1() {
  Dozer->transform().setLocalEulerAngles({slider1->value(), 0.0f, 0.0f});
  whine_.Moved(0, slider1->value());
}

// Index 1 keeps this joint's last angle apart from the one Slider1 stores under 0. The whine
// belongs to this component, so the crane's use of the same indices does not mix with it.
void Excavator1dozercontrols::Slider2() {
  liver1->transform().setLocalEulerAngles({slider2->value(), 0.0f, 0.0f});
  whine_.Moved(1, slider2->value());
}

void Excavator1dozercontrols::Update() {
  whine_.Update(engine().time().deltaTime());
}

void Excavator1dozercontrols::Describe(rh::ClassBuilder<Excavator1dozercontrols>& c) {
  c.field("slider1", &Excavator1dozercontrols::slider1)
      .required()
      .field("slider2", &Excavator1dozercontrols::slider2)
      .required()
      .field("Dozer", &Excavator1dozercontrols::Dozer)
      .required()
      .field("liver1", &Excavator1dozercontrols::liver1)
      .required()
      .method("Slider1", &Excavator1dozercontrols::Slider1)
      .method("Slider2", &Excavator1dozercontrols::Slider2);
}

}  // namespace rockhaul
