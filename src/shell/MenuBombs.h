#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The menu's intro: three explosions in turn, 5, 8 and 11 s after the scene starts.
class MenuBombs : public rh::Component {
 public:
  static constexpr std::string_view kName = "MenuBombs";
  rh::Ref<rh::GameObject> Bomb1, Bomb2, Bomb3;

  void Start() override;
  void CalltoBomb1();
  void Calltobomb2();
  void Calltobomb3();

  static void Describe(rh::ClassBuilder<MenuBombs>& c);
};

}  // namespace rockhaul
