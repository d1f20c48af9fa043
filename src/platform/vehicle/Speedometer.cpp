/*
 * Shows the speed of the player's machine as text each frame, and hides the plate while there is
 * none.
 */
#include "platform/vehicle/Speedometer.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/Vehicle.h"

namespace rockhaul::vehicle {

// The sign is dropped before rounding: -10 m/s reads "36 km/h".
std::string Speedometer::Reading(float metresPerSecond) {
  return std::to_string(std::lround(std::abs(metresPerSecond) * 3.6f)) + " km/h";
}

void Speedometer::Update() {
  Vehicle* v = shown_.get();
  // Searches again once the remembered machine is gone or no longer the player's.
  if (!v || !v->isPlayers()) {
    v = Vehicle::FindPlayer(engine());
    shown_ = v;
  }
  if (plate->activeSelf() != (v != nullptr)) plate->SetActive(v != nullptr);
  if (v) reading->text = Reading(v->speed);
}

void Speedometer::Describe(rh::ClassBuilder<Speedometer>& c) {
  c.field("plate", &Speedometer::plate)
      .required()
      .field("reading", &Speedometer::reading)
      .required()
      .looksOnlyObject();
}

}  // namespace rockhaul::vehicle
