#include "platform/vehicle/DrivingControls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "platform/vehicle/ControlMode.h"

namespace rockhaul::vehicle {
namespace {

bool IsWheelAction(const std::string& action) {
  return action == "wheel" || action == "gas" || action == "brakePedal";
}

// A held control's part of the input; the wheel's comes from its slider instead.
InputState ActionInput(const std::string& action) {
  InputState s;
  if (action == "left") s.steer = -1.0f;
  if (action == "right") s.steer = 1.0f;
  if (action == "accelerate" || action == "gas") s.throttle = 1.0f;
  if (action == "brake" || action == "brakePedal") s.throttle = -1.0f;
  return s;
}

void Add(InputState& sum, const InputState& part) {
  sum.throttle = std::clamp(sum.throttle + part.throttle, -1.0f, 1.0f);
  sum.steer = std::clamp(sum.steer + part.steer, -1.0f, 1.0f);
}

}  // namespace

bool TouchControl::wheelLayout() const {
  return IsWheelAction(action);
}

InputState TouchControl::Contribution() {
  if (!isActiveAndEnabled()) return {};
  if (action == "wheel") {
    auto* slider = gameObject().GetComponent<rh::Slider>();
    if (!slider) return {};
    // Let go, the wheel returns to the middle.
    if (DraggedSlider() != slider) slider->setValueWithoutNotify(0.0f);
    InputState s;
    s.steer = std::clamp(slider->value(), -1.0f, 1.0f);
    return s;
  }
  auto* button = gameObject().GetComponent<rh::Button>();
  if (!button || HeldButton() != button) return {};
  return ActionInput(action);
}

void TouchControl::Describe(rh::ClassBuilder<TouchControl>& c) {
  c.field("action", &TouchControl::action);
}

const std::vector<rh::Ref<TouchControl>>& DrivingControls::Controls() {
  if (gathered_) return controls_;
  gathered_ = true;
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
