#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Slider.h"
#include "missions/arms/ArmWhine.h"

namespace rockhaul {

// The crane's four joints, one slider each; a slider's value is its joint's angle in degrees.
class CraneControls : public rh::Component {
 public:
  static constexpr std::string_view kName = "CraneControls";
  rh::Ref<rh::Slider> slider1, slider2, slider3, slider4;
  rh::Ref<rh::GameObject> Body, liver1, liver2, ladle;

  void Slider1();
  void Slider2();
  void Slider3();
  void Slider4();

  void Update() override;

  static void Describe(rh::ClassBuilder<CraneControls>& c);

 private:
  ArmWhine whine_;
};

}  // namespace rockhaul
