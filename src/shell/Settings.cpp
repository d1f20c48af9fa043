#include "shell/Settings.h"

#include "engine/core/Engine.h"
#include "platform/vehicle/ControlMode.h"
#include "shell/Loading.h"

namespace rockhaul {

namespace {
constexpr glm::vec3 kTickSteer{198.0f, -155.0f, 0.0f};
constexpr glm::vec3 kTickArrow{555.0f, -155.0f, 0.0f};
}  // namespace

void Settings::Start() {
  PlaceTick(vehicle::GetControlMode() == vehicle::kSteeringWheel);
}

void Settings::PlaceTick(bool steering) {
  if (rh::GameObject* tick = engine().Find("tick"))
    tick->transform().localPosition = steering ? kTickSteer : kTickArrow;
}

void Settings::ControlsSteer() {
  PlaceTick(true);
  vehicle::SetControlMode(vehicle::kSteeringWheel);
}

void Settings::ControlsArrow() {
  PlaceTick(false);
  vehicle::SetControlMode(vehicle::kTouchButtons);
}

void Settings::Home() {
  Loading::Relay(engine(), "Menu");
}

void Settings::Describe(rh::ClassBuilder<Settings>& c) {
  c.method("ControlsSteer", &Settings::ControlsSteer)
      .method("ControlsArrow", &Settings::ControlsArrow)
      .method("Home", &Settings::Home)
      .method("More", &Settings::More);
}

}  // namespace rockhaul
