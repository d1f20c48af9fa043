/*
 * Blinks the object through two methods that keep scheduling each other: first hidden at 1 s,
 * shown again at 2 s, and so on.
 */
#include "missions/parking/ParkingAnim.h"

#include "engine/core/GameObject.h"

namespace rockhaul {

void ParkingAnim::Start() {
  Invoke("Anim1", 1.0);
}

void ParkingAnim::Anim1() {
  gameObject().SetActive(false);
  Invoke("Anim2", 1.0);
}

void ParkingAnim::Anim2() {
  gameObject().SetActive(true);
  Invoke("Anim1", 1.0);
}

// Invoke finds both methods by these names, so they must match its strings.
void ParkingAnim::Describe(rh::ClassBuilder<ParkingAnim>& c) {
  c.method("Anim1", &ParkingAnim::Anim1).method("Anim2", &ParkingAnim::Anim2);
}

}  // namespace rockhaul
