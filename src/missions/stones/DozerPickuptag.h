#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The dozer's pickup zone: some time after the dozer drives in, the stone shows in its blade,
// the HUD cues the pick-up with `cueText`, and the zone removes itself.
class DozerPickuptag : public rh::Component {
 public:
  static constexpr std::string_view kName = "DozerPickuptag";
  rh::Ref<rh::GameObject> dozer;  // carries the box collider that must report overlaps
  rh::Ref<rh::GameObject> dozerinsidestone;
  std::string cueText = "STONE PICKED UP!";

  void Start() override;
  void OnTriggerEnter(rh::GameObject& other) override;

  static void Describe(rh::ClassBuilder<DozerPickuptag>& c);

 private:
  void CalltoControls();
};

}  // namespace rockhaul
