/*
 * Turns slider values into joint angles for the crane. Each slider method sets one joint's
 * rotation and reports the same angle to the shared whine_, which adds up the movement until
 * Update turns it into sound once a frame.
 */
#include "missions/arms/CraneControls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rockhaul {

// Each joint's local rotation is replaced outright, so any turn about the other axes goes.
void CraneControls::Slider1() {
  // The body swings about the vertical Y axis, while the other three joints tilt about X. The
  // index given to Moved must stay unique per joint, because the whine measures each turn against
  // the last angle stored under that index.
  Body->transform().setLocalEulerAngles({0.0f, slider1->value(), 0.0f});
  whine_.Moved(0, slider1->value());
}

void CraneControls::Slider2() {
  liver1->transform().setLocalEulerAngles({slider2->value(), 0.0f, 0.0f});
  whine_.Moved(1, slider2->value());
}

void CraneControls::Slider3() {
  liver2->transform().setLocalEulerAngles({slider3->value(), 0.0f, 0.0f});
  whine_.Moved(2, slider3->value());
}

void CraneControls::Slider4() {
  ladle->transform().setLocalEulerAngles({slider4->value(), 0.0f, 0.0f});
  whine_.Moved(3, slider4->value());
}

// Moving one joint 0.75 degrees in a 1/60 s frame is 45 degrees a second, half the full rate, so
// from silence the level becomes 0.5, the volume 0.475 and the pitch 1.05.
void CraneControls::Update() {
  whine_.Update(engine().time().deltaTime());
}

void CraneControls::Describe(rh::ClassBuilder<CraneControls>& c) {
  c.field("slider1", &CraneControls::slider1)
      .required()
      .field("slider2", &CraneControls::slider2)
      .required()
      .field("slider3", &CraneControls::slider3)
      .required()
      .field("slider4", &CraneControls::slider4)
      .required()
      .field("Body", &CraneControls::Body)
      .required()
      .field("liver1", &CraneControls::liver1)
      .required()
      .field("liver2", &CraneControls::liver2)
      .required()
      .field("ladle", &CraneControls::ladle)
      .required()
      .method("Slider1", &CraneControls::Slider1)
      .method("Slider2", &CraneControls::Slider2)
      .method("Slider3", &CraneControls::Slider3)
      .method("Slider4", &CraneControls::Slider4);
}

}  // namespace rockhaul
