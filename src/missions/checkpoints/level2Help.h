#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Bumped by the player's vehicle: shows the help panel and the dozer controls, then removes
// itself half a second later.
class level2Help : public rh::Component {
 public:
  static constexpr std::string_view kName = "level2Help";
  rh::Ref<rh::GameObject> help2;
  rh::Ref<rh::GameObject> dozercontrols;

  void OnCollisionEnter(rh::GameObject& other) override;

  static void Describe(rh::ClassBuilder<level2Help>& c);
};

}  // namespace rockhaul
