#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The stone's drop zone: a stone arriving puts the dozer controls and guide markers away and
// shows the help panel.
class StonePlacingTag : public rh::Component {
 public:
  static constexpr std::string_view kName = "StonePlacingTag";
  rh::Ref<rh::GameObject> cube1, cube2;
  rh::Ref<rh::GameObject> help;
  rh::Ref<rh::GameObject> dozarcontrols;
  rh::Ref<rh::GameObject> arrow, round1, round2;

  void OnTriggerEnter(rh::GameObject& other) override;

  static void Describe(rh::ClassBuilder<StonePlacingTag>& c);

 private:
  void Calltocube();
};

}  // namespace rockhaul
