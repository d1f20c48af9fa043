#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Five boxes give way to five diamonds, one pair a second, and then the level completes.
class dimondactivate : public rh::Component {
 public:
  static constexpr std::string_view kName = "dimondactivate";
  rh::Ref<rh::GameObject> Dimond1, Dimond2, Dimond3, Dimond4, Dimond5;
  rh::Ref<rh::GameObject> box1, box2, box3, box4, box5;

  void Start() override;

  static void Describe(rh::ClassBuilder<dimondactivate>& c);

 private:
  // Diamond n in, box n out; the box itself goes a second later.
  void Swap(rh::GameObject& dimond, rh::GameObject& box);
  void CalltoDimond();
  void Calltodimond2();
  void Calltodimond3();
  void Calltodimond4();
  void Calltodimond5();
  void CalltoFire();
};

}  // namespace rockhaul
