#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A stone the drill can cut: while the running drill stays in its trigger the shared cut
// progress rises by one step each physics step; at full progress the stone goes and counts
// as one finished target.
class StoneCutting : public rh::Component {
 public:
  static constexpr std::string_view kName = "StoneCutting";
  rh::Ref<rh::GameObject> Myparticles;

  void OnTriggerStay(rh::GameObject& other) override;
  void OnTriggerExit(rh::GameObject& other) override;

  static void Describe(rh::ClassBuilder<StoneCutting>& c);

 private:
  void CalltoHealth();
};

}  // namespace rockhaul
