#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The dozer's finish zone: the dozer arriving shows the stone and completes the level half a
// second later.
class Level6Stonepickup : public rh::Component {
 public:
  static constexpr std::string_view kName = "Level6Stonepickup";
  rh::Ref<rh::GameObject> Stone;

  void OnTriggerEnter(rh::GameObject& other) override;

  static void Describe(rh::ClassBuilder<Level6Stonepickup>& c);

 private:
  void CalltoFinish();
};

}  // namespace rockhaul
