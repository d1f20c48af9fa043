#pragma once
#include "missions/pedestrians/PacingWalker.h"

namespace rockhaul {

// A pedestrian pacing between pointA and pointB, turning to headings -90 and -270.
class CharecetrMovement0to180 : public PacingWalker {
 public:
  static constexpr std::string_view kName = "CharecetrMovement0to180";
  CharecetrMovement0to180() : PacingWalker(-90.0f, -270.0f) {}
  static void Describe(rh::ClassBuilder<CharecetrMovement0to180>& c) { DescribeCommon(c); }
};

}  // namespace rockhaul
