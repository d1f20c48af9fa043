#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A button that changes screen through the relay to the scene it names.
class RelayButton : public rh::Component {
 public:
  static constexpr std::string_view kName = "RelayButton";
  std::string scene;

  void Open();

  static void Describe(rh::ClassBuilder<RelayButton>& c);
};

}  // namespace rockhaul
