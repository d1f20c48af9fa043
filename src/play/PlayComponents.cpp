#include "play/PlayComponents.h"

#include "engine/reflect/Registry.h"
#include "play/Charecterhittofail.h"
#include "play/Complete.h"
#include "play/Fail.h"
#include "play/Gamemanager.h"
#include "play/GameplayManager.h"
#include "play/LevelManager.h"
#include "play/PlayerHitObstacles.h"
#include "play/TimeText.h"
#include "play/level1timemanager.h"
#include "play/playerHealthbar.h"

namespace rockhaul {

void RegisterPlayComponents() {
  auto& r = rh::Registry::Get();
  r.Add<Gamemanager>("Gamemanager");
  r.Add<GameplayManager>("GameplayManager");
  r.Add<Help2>("Help2");
  r.Add<PetrolHelpbtn>("PetrolHelpbtn");
  r.Add<LevelManager>("LevelManager");
  r.Add<level1timemanager>("level1timemanager");
  r.Add<Complete>("Complete");
  r.Add<Fail>("Fail");
  r.Add<playerHealthbar>("playerHealthbar");
  r.Add<PlayerHitObstacles>("PlayerHitObstacles");
  r.Add<Charecterhittofail>("Charecterhittofail");
}

}  // namespace rockhaul
