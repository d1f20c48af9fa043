/*
 * Adds up what the shown touch controls contribute and hands it over each frame as the on-screen
 * input. Update compares the global control mode with the one last shown and switches the layout
 * first, so a control hidden by the switch no longer counts in that frame's sum.
 */
#include "platform/vehicle/DrivingControls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "platform/vehicle/ControlMode.h"
#include "platform/vehicle/VehicleInput.h"

namespace rockhaul::vehicle {
namespace {

void Add(InputState& sum, const InputState& part) {
  // Clamped after each part, so two controls giving 1 still make 1, and a following -1 brings the
  // sum to 0.
  sum.throttle = std::clamp(sum.throttle + part.throttle, -1.0f, 1.0f);
  sum.steer = std::clamp(sum.steer + part.steer, -1.0f, 1.0f);
}

}  // namespace

const std::vector<rh::Ref<TouchControl>>& DrivingControls::Controls() {
  if (gathered_) return controls_;
  gathered_ = true;
  // Walks down from this object itself with a list of open nodes; hidden children are included
  // because ShowLayout must be able to show them later.
  std::vector<const rh::GameObject*> open = {&gameObject()};
  while (!open.empty()) {
    const rh::GameObject* o = open.back();
    open.pop_back();
    if (auto* t = o->GetComponent<TouchControl>()) controls_.emplace_back(t);
    for (const auto& child : o->children()) open.push_back(child.get());
  }
  return controls_;
}

void DrivingControls::ShowLayout(bool wheel) {
  for (const auto& ref : Controls())
    if (TouchControl* t = ref.get()) t->gameObject().SetActive(t->wheelLayout() == wheel);
}

void DrivingControls::OnEnable() {
  // No mode equals -1, so the next Update applies the layout again.
  shownMode_ = -1;
}

void DrivingControls::OnDisable() {
  // Hidden controls cannot be held.
  SetInput(InputSource::kOnScreen, {});
}

void DrivingControls::Update() {
  int mode = GetControlMode();
  if (mode != shownMode_) {
    ShowLayout(mode == kSteeringWheel);
    shownMode_ = mode;
  }
  InputState sum;
  for (const auto& ref : Controls())
    if (TouchControl* t = ref.get(); t && t->gameObject().activeInHierarchy())
      Add(sum, t->Contribution());
  SetInput(InputSource::kOnScreen, sum);
}

void DrivingControls::Describe(rh::ClassBuilder<DrivingControls>&) {}

}  // namespace rockhaul::vehicle
