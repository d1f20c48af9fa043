/*
 * Puts the tick at one of two places, following either the control mode in force or the player's
 * choice, which also switches the mode.
 */
#include "shell/ControlsTick.h"

#include "engine/core/Engine.h"
#include "platform/vehicle/ControlMode.h"

namespace rockhaul {

void ControlsTick::ShowCurrent(rh::Engine& engine) const {
  Place(engine, vehicle::GetControlMode() == vehicle::kSteeringWheel);
}

void ControlsTick::ChooseSteer(rh::Engine& engine) const {
  Place(engine, true);
  vehicle::SetControlMode(vehicle::kSteeringWheel);
}

void ControlsTick::ChooseArrow(rh::Engine& engine) const {
  Place(engine, false);
  vehicle::SetControlMode(vehicle::kTouchButtons);
}

void ControlsTick::Place(rh::Engine& engine, bool steering) const {
  // Without a tick nothing is moved, but a choice still switches the mode.
  if (rh::GameObject* tick = engine.Find("tick"))
    tick->transform().localPosition = steering ? steer_ : arrow_;
}

}  // namespace rockhaul
