#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A pedestrian pacing between two points at a steady speed, turned to face the way back at
// each end. The two pedestrian kinds differ only in the headings they turn to.
class PacingWalker : public rh::Component {
 public:
  float speed = 0.0f;            // distance units per second
  rh::Ref<rh::GameObject> Ship;  // turned at each end
  rh::Ref<rh::GameObject> pointA, pointB;
  bool reverseMove = false;  // false: this leg runs from pointA to pointB

  void Start() override;
  void Update() override;

 protected:
  // Headings (degrees about y) for the leg towards pointB and the leg back towards pointA.
  PacingWalker(float towardsB, float towardsA) : towardsB_(towardsB), towardsA_(towardsA) {}

  template <class C>
  static void DescribeCommon(rh::ClassBuilder<C>& c) {
    c.field("speed", static_cast<float C::*>(&C::speed))
        .field("Ship", static_cast<rh::Ref<rh::GameObject> C::*>(&C::Ship))
        .field("pointA", static_cast<rh::Ref<rh::GameObject> C::*>(&C::pointA))
        .field("pointB", static_cast<rh::Ref<rh::GameObject> C::*>(&C::pointB))
        .field("reverseMove", static_cast<bool C::*>(&C::reverseMove));
  }

 private:
  float towardsB_, towardsA_;
  double startTime = 0.0;
  float journeyLength = 0.0f;
  bool firstStep_ = true;
};

}  // namespace rockhaul
