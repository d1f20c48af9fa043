#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The close button of the tips help panel.
class Help2 : public rh::Component {
 public:
  static constexpr std::string_view kName = "Help2";
  rh::Ref<rh::GameObject> help2;
  void help2btn();
  static void Describe(rh::ClassBuilder<Help2>& c);
};

}  // namespace rockhaul
