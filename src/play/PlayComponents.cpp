/*
 * Adds the play components to the registry shared by the whole program. Each entry needs the full
 * class, so a new component takes both an include above and an Add line below.
 */
#include "play/PlayComponents.h"

#include "engine/reflect/Registry.h"
#include "play/Charecterhittofail.h"
#include "play/Complete.h"
#include "play/Fail.h"
#include "play/Gamemanager.h"
#include "play/GameplayManager.h"
#include "play/Help2.h"
#include "play/LevelManager.h"
#include "play/PetrolHelpbtn.h"
#include "play/PlayerHitObstacles.h"
#include "play/TimeText.h"
#include "play/level1timemanager.h"
#include "play/playerHealthbar.h"

namespace rockhaul {

void RegisterPlayComponents() {
  // Held by reference, so the types go into the shared registry itself.
  auto& r = rh::Registry::Get();
  r.Add<Gamemanager>();
  r.Add<GameplayManager>();
  r.Add<Help2>();
  r.Add<PetrolHelpbtn>();
  r.Add<LevelManager>();
  r.Add<level1timemanager>();
  r.Add<Complete>();
  r.Add<Fail>();
  r.Add<playerHealthbar>();
  r.Add<PlayerHitObstacles>();
  r.Add<Charecterhittofail>();
}

}  // namespace rockhaul
