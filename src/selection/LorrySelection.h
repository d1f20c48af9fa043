#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"

namespace rockhaul {

// The truck shop: four trucks shown one at a time, trucks 2 to 4 bought with coins, any
// unlocked truck played. Unlocks are a count, "TotalCarsUnlocked".
class LorrySelection : public rh::Component {
 public:
  static constexpr std::string_view kName = "LorrySelection";
  rh::Ref<rh::GameObject> Truck1, Truck2, Truck3, Truck4;
  rh::Ref<rh::GameObject> Lock2, Lock3, Lock4;
  rh::Ref<rh::GameObject> Buy2, Buy3, Buy4;
  rh::Ref<rh::GameObject> play1, play2, play3, play4;
  rh::Ref<rh::Text> TotalSCore;

  // The shop is a panel: it opens on truck 1 each time it is shown.
  void OnEnable() override;
  void Loadcoins();
  void NextArrow();
  void Prevarrow();
  void Buy1btn();
  void Buy2btn();
  void Buy3btn();
  void Playbtn1();
  void Playbtn2();
  void Playbtn3();
  void Playbtn4();
  void LoadLevel();
  void Backbtn();
  void More();
  void Rateus();

  static void Describe(rh::ClassBuilder<LorrySelection>& c);

 private:
  // Shows the state of CarCount: its truck, and its play button or its lock and buy button.
  void ShowCurrent();
  void Buy(int truck, int32_t price);
  void Play(int truck);

  int32_t CarCount = 0;      // shown truck - 1
  int32_t totalCarcost = 0;  // the balance as this screen keeps it
};

}  // namespace rockhaul
