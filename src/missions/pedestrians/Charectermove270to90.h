#pragma once
#include "missions/pedestrians/PacingWalker.h"

namespace rockhaul {

// A pedestrian pacing between pointA and pointB, turning to headings -270 and -90.
class Charectermove270to90 : public PacingWalker {
 public:
  static constexpr std::string_view kName = "Charectermove270to90";
  Charectermove270to90() : PacingWalker(-270.0f, -90.0f) {}
  static void Describe(rh::ClassBuilder<Charectermove270to90>& c) { DescribeCommon(c); }
};

}  // namespace rockhaul
