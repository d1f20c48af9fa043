#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Carried by stones in the scene data; it moves nothing, and is kept so those scenes load.
class StoneRotate : public rh::Component {
 public:
  static constexpr std::string_view kName = "StoneRotate";
  static void Describe(rh::ClassBuilder<StoneRotate>&) {}
};

}  // namespace rockhaul
