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

  template <class C>
  static void Describe(rh::ClassBuilder<C>& c) {
    c.field("speed", &PacingWalker::speed)
        .field("Ship", &PacingWalker::Ship)
        .required()
        .field("pointA", &PacingWalker::pointA)
        .required()
        .field("pointB", &PacingWalker::pointB)
        .required()
        .field("reverseMove", &PacingWalker::reverseMove);
  }

 protected:
  // Headings (degrees about y) for the leg towards pointB and the leg back towards pointA.
  PacingWalker(float towardsB, float towardsA) : towardsB_(towardsB), towardsA_(towardsA) {}

 private:
  float towardsB_, towardsA_;
  double startTime = 0.0;
  float journeyLength = 0.0f;
  bool firstStep_ = true;
};

}  // namespace rockhaul
