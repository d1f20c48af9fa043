/*
 * Draws the static health value as a bar each frame and loads the fail scene once it reaches zero.
 * Other components lower Health directly.
 */
#include "play/playerHealthbar.h"

#include "engine/core/Engine.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

void playerHealthbar::Start() {
  // The static outlives a scene, so each level has to refill it.
  Health = MaxHealth;
}

void playerHealthbar::Update() {
  // The bar takes a fraction: 60 of 100 gives 0.6.
  HealthBar->setFillAmount(Health / MaxHealth);
  if (Health <= 0.0f) {
    engine().prefs().SetString(keys::kFailedReason, "YOU COLLIDED VEHICLES MANY TIMES..!!");
    engine().LoadScene("LevelFail");
  }
}

void playerHealthbar::Describe(rh::ClassBuilder<playerHealthbar>& c) {
  c.staticField("Health", &playerHealthbar::Health)
      .field("HealthBar", &playerHealthbar::HealthBar)
      .required()
      .field("MaxHealth", &playerHealthbar::MaxHealth);
}

}  // namespace rockhaul
