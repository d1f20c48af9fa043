#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The settings screen: the driving-control choice, marked by the object named "tick".
class Settings : public rh::Component {
 public:
  static constexpr std::string_view kName = "Settings";
  void Start() override;
  void ControlsSteer();
  void ControlsArrow();
  void Home();
  void More() {}

  static void Describe(rh::ClassBuilder<Settings>& c);
};

}  // namespace rockhaul
