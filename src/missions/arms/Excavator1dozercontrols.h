#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Slider.h"
#include "missions/arms/ArmWhine.h"

namespace rockhaul {

// The excavator-dozer's two joints, one slider each; a slider's value is its joint's angle.
class Excavator1dozercontrols : public rh::Component {
 public:
  static constexpr std::string_view kName = "Excavator1dozercontrols";
  rh::Ref<rh::Slider> slider1, slider2;
  rh::Ref<rh::GameObject> Dozer, liver1;

  void Slider1();
  void Slider2();

  void Update() override;

  static void Describe(rh::ClassBuilder<Excavator1dozercontrols>& c);

 private:
  ArmWhine whine_;
};

}  // namespace rockhaul
