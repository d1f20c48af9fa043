#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Makes its own object blink, a second shown and a second hidden, for as long as the scene
// runs. The chain carries on while the object is off: delayed calls still fire then.
class ParkingAnim : public rh::Component {
 public:
  static constexpr std::string_view kName = "ParkingAnim";
  void Start() override;

  static void Describe(rh::ClassBuilder<ParkingAnim>& c);

 private:
  void Anim1();
  void Anim2();
};

}  // namespace rockhaul
