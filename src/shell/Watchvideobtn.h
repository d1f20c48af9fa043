#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The free-gift box: opens with a coin sound and a sparkle, then shows its coins.
class Watchvideobtn : public rh::Component {
 public:
  static constexpr std::string_view kName = "Watchvideobtn";
  rh::Ref<rh::GameObject> Giftbox, boxopen;
  rh::Ref<rh::GameObject> coin1, coin2, coin3;
  rh::Ref<rh::GameObject> Particle2;
  rh::Ref<rh::GameObject> freegiftpopup;
  std::string Coinsound = "coin";

  void Watchvideo();
  void calltoOpenbox();
  void calltocoin();
  void effectfalse();
  void closebtn();

  static void Describe(rh::ClassBuilder<Watchvideobtn>& c);
};

}  // namespace rockhaul
