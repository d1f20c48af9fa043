#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The drill switch: spins the drill and plays its sound while on, and tells the stones
// whether the drill is running.
class DrillBtnAction : public rh::Component {
 public:
  static constexpr std::string_view kName = "DrillBtnAction";
  // The drill switch of the running level; the stones read it on every drill contact.
  // Reads as null once that level is gone.
  static inline rh::Ref<DrillBtnAction> Instance;

  rh::Ref<rh::AudioSource> DrillSound;
  rh::Ref<rh::GameObject> Drill;  // carries the DrillRotate that spins it
  bool Drillison = false;

  void Start() override;
  void DrillOn();
  void DrillOff();

  static void Describe(rh::ClassBuilder<DrillBtnAction>& c);
};

}  // namespace rockhaul
