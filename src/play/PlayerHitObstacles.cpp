/*
 * Takes health from playerHealthbar's static when the player touches a tagged obstacle, then uses
 * a delayed call to arm the obstacle again.
 */
#include "play/PlayerHitObstacles.h"

#include "engine/core/GameObject.h"
#include "play/playerHealthbar.h"

namespace rockhaul {

void PlayerHitObstacles::OnCollisionEnter(rh::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  // Fails while the obstacle rests, so repeated contacts within 4.5 s cost 20 once.
  if (!gameObject().CompareTag("obstacle")) return;
  playerHealthbar::Health -= 20.0f;
  gameObject().setTag("Untagged");
  Invoke("Calltotag", 4.5);
}

void PlayerHitObstacles::Calltotag() {
  gameObject().setTag("obstacle");
}

void PlayerHitObstacles::Describe(rh::ClassBuilder<PlayerHitObstacles>& c) {
  c.method("Calltotag", &PlayerHitObstacles::Calltotag);
}

}  // namespace rockhaul
