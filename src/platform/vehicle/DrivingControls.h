#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "platform/vehicle/TouchControl.h"

namespace rockhaul::vehicle {

// The vehicle package's on-screen controls: shows the steering wheel and pedals in
// steering-wheel mode and the four touch buttons in every other mode (the gyroscope and the
// joystick have no controls of their own here), and feeds what the player holds into the
// vehicle input.
class DrivingControls : public rh::Component {
 public:
  static constexpr std::string_view kName = "DrivingControls";
  // Which layout is shown (-1 before the first frame).
  int shownMode() const { return shownMode_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Describe(rh::ClassBuilder<DrivingControls>& c);

 private:
  void ShowLayout(bool wheel);
  // Every control below this object, shown or not, gathered once: the set is fixed by the scene
  // file, and walking the subtree each frame cost more than the rest of the component.
  const std::vector<rh::Ref<TouchControl>>& Controls();

  int shownMode_ = -1;
  std::vector<rh::Ref<TouchControl>> controls_;
  bool gathered_ = false;
};

}  // namespace rockhaul::vehicle
