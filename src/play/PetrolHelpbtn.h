#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The close button of the fuel help panel.
class PetrolHelpbtn : public rh::Component {
 public:
  static constexpr std::string_view kName = "PetrolHelpbtn";
  rh::Ref<rh::GameObject> petrolHelp;
  void Petrol();
  static void Describe(rh::ClassBuilder<PetrolHelpbtn>& c);
};

}  // namespace rockhaul
