/*
 * Turns the chosen truck number into active flags on four linked objects during Awake, leaving
 * exactly one of them on when the number is 1 to 4.
 */
#include "play/GameplayManager.h"

#include "engine/core/GameObject.h"

namespace rockhaul {

void GameplayManager::Awake() {
  if (CurrentTruckSelected < 1 || CurrentTruckSelected > 4) return;  // leave them as authored
  const rh::Ref<rh::GameObject>* trucks[] = {&Truck1, &Truck2, &Truck3, &Truck4};
  // The number counts from 1 and the array from 0: choice 3 switches on trucks[2], which is
  // Truck3, and switches the others off.
  for (int i = 0; i < 4; ++i) (*trucks[i])->SetActive(CurrentTruckSelected == i + 1);
}

void GameplayManager::Describe(rh::ClassBuilder<GameplayManager>& c) {
  c.staticField("CurrentTruckSelected", &GameplayManager::CurrentTruckSelected)
      .staticField("TotalCars", &GameplayManager::TotalCars)
      .field("Truck1", &GameplayManager::Truck1)
      .required()
      .field("Truck2", &GameplayManager::Truck2)
      .required()
      .field("Truck3", &GameplayManager::Truck3)
      .required()
      .field("Truck4", &GameplayManager::Truck4)
      .required();
}

}  // namespace rockhaul
