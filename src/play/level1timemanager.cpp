/*
 * Shows a countdown from 4 by having ChangeTime book itself every second. There is no stop at
 * zero, so the text runs on into negative values.
 */
#include "play/level1timemanager.h"

#include "play/TimeText.h"

namespace rockhaul {

void level1timemanager::Start() {
  // Replaces any authored TimeVal before the first display.
  TimeVal = 4.0f;
  ChangeTime();
}

void level1timemanager::ChangeTime() {
  TimeText->text = rockhaul::TimeText(TimeVal);
  TimeVal -= 1.0f;
  Invoke("ChangeTime", 1.0);
}

void level1timemanager::Describe(rh::ClassBuilder<level1timemanager>& c) {
  c.field("TimeText", &level1timemanager::TimeText)
      .required()
      .field("TimeVal", &level1timemanager::TimeVal)
      .method("ChangeTime", &level1timemanager::ChangeTime);
}

}  // namespace rockhaul
