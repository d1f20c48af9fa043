#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A trigger in the player's path: the vehicle entering it drops a hidden obstacle, which falls
// under physics; the trigger itself goes 2 s later, the obstacle stays where it fell.
class ObstacleTrigger : public rh::Component {
 public:
  static constexpr std::string_view kName = "ObstacleTrigger";
  rh::Ref<rh::GameObject> ObstacleObj;

  void Start() override;
  void OnTriggerEnter(rh::GameObject& other) override;
  void StartFalling();

  static void Describe(rh::ClassBuilder<ObstacleTrigger>& c);

 private:
  void DestroyTrigger();
};

}  // namespace rockhaul
