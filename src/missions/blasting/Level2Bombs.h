#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Three bombs shown one after the other, each removed when the next appears; the level runs on.
class Level2Bombs : public rh::Component {
 public:
  static constexpr std::string_view kName = "Level2Bombs";
  rh::Ref<rh::GameObject> Bomb1, Bomb2, Bomb3;

  void Start() override;

  static void Describe(rh::ClassBuilder<Level2Bombs>& c);

 private:
  void CalltoBomb1();
  void Calltobomb2();
  void Calltobomb3();
};

}  // namespace rockhaul
