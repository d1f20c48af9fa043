/*
 * Copies the shared cut progress to the bar every frame, so the stones need no link to it.
 */
#include "missions/stones/EnemyHealth.h"

namespace rockhaul {

void EnemyHealth::Update() {
  HealthBar->setFillAmount(Health);
}

void EnemyHealth::Describe(rh::ClassBuilder<EnemyHealth>& c) {
  c.staticField("Health", &EnemyHealth::Health)
      .field("HealthBar", &EnemyHealth::HealthBar)
      .required();
}

}  // namespace rockhaul
