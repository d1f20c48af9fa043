#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A pedestrian pacing between two points at a steady speed, turned to face the way back at
// each end.
class CharecetrMovement0to180 : public rh::Component {
 public:
  float speed = 0.0f;            // distance units per second
  rh::Ref<rh::GameObject> Ship;  // turned at each end
  rh::Ref<rh::GameObject> pointA, pointB;
  bool reverseMove = false;  // false: this leg runs from pointA to pointB

  void Start() override;
  void Update() override;

  static void Describe(rh::ClassBuilder<CharecetrMovement0to180>& c);

 private:
  double startTime = 0.0;
  float journeyLength = 0.0f;
  bool firstStep_ = true;
};

}  // namespace rockhaul
