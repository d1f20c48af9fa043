#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A checkpoint: the player's vehicle arriving is held still for 3.5 s while the next stage
// (help, goods, next destination) comes on, then its controls come back.
class NextTargetActivate : public rh::Component {
 public:
  static constexpr std::string_view kName = "NextTargetActivate";
  rh::Ref<rh::GameObject> playertruck;
  rh::Ref<rh::GameObject> truckcontrols;
  rh::Ref<rh::GameObject> nextdestination;
  rh::Ref<rh::GameObject> firstparking;
  rh::Ref<rh::GameObject> help2;
  rh::Ref<rh::GameObject> goods;

  void Start() override;
  void OnTriggerEnter(rh::GameObject& other) override;

  static void Describe(rh::ClassBuilder<NextTargetActivate>& c);

 private:
  void Calltocamera();
  void CalltoControls();
  void HoldTruck(bool held);

  int currentlevel = 0;
};

}  // namespace rockhaul
