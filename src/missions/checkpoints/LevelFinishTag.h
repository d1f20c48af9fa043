#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Rides on whatever has to reach the finish: entering a zone tagged "Finish" completes the
// level at once. The zone's tag counts, not the tag of the object carrying this.
class LevelFinishTag : public rh::Component {
 public:
  static constexpr std::string_view kName = "LevelFinishTag";
  void OnTriggerEnter(rh::GameObject& other) override;

  static void Describe(rh::ClassBuilder<LevelFinishTag>& c);
};

}  // namespace rockhaul
