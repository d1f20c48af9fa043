#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Switches on the truck the player chose on the truck-selection screen, as soon as it is
// created, so that the level's own set-up sees the right body.
class GameplayManager : public rh::Component {
 public:
  static constexpr std::string_view kName = "GameplayManager";
  // 1..4; in memory only, kept across scene loads, 1 at program start.
  static inline int32_t CurrentTruckSelected = 1;
  static inline int32_t TotalCars = 4;

  rh::Ref<rh::GameObject> Truck1, Truck2, Truck3, Truck4;

  void Awake() override;

  static void Describe(rh::ClassBuilder<GameplayManager>& c);
};

}  // namespace rockhaul
