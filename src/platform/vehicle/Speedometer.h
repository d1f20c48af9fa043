#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace rh {
class Text;
}  // namespace rh

namespace rockhaul::vehicle {

class Vehicle;

// The driving HUD's speed readout: the player's machine's speed in whole km/h, either way, on
// `reading`, which sits on `plate`; the plate is shown only while there is a machine to drive.
// It only shows, so state hashes pass it by.
class Speedometer : public rh::Component {
 public:
  static constexpr std::string_view kName = "Speedometer";
  rh::Ref<rh::GameObject> plate;
  rh::Ref<rh::Text> reading;

  void Update() override;

  // What the readout says at a forward speed in metres per second.
  static std::string Reading(float metresPerSecond);

  static void Describe(rh::ClassBuilder<Speedometer>& c);

 private:
  rh::Ref<Vehicle> shown_;  // the machine read last frame, so most frames need no search
};

}  // namespace rockhaul::vehicle
