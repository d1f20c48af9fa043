/*
 * Runs a main menu whose title and buttons pop in on staggered delays, shows the saved coin
 * balance and handles the buttons. Start records each tween with the intro, so that a press can
 * finish them all early. Play and settings leave through the Loading relay.
 */
#include "shell/Menuanim.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "shell/GameConfigs.h"
#include "shell/Loading.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

namespace {
int PopIn(rh::GameObject& o, float delay) {
  return rh::Tween::ScaleFrom(o, {.x = 0.0f, .y = 0.0f, .delay = delay, .easeType = "spring"});
}
}  // namespace

void Menuanim::Start() {
  intro_.Add(PopIn(*Tittle, 0.25f));
  // The buttons wait for the explosions to have run.
  intro_.Add(PopIn(*Moregames, 9.5f));
  intro_.Add(PopIn(*sound, 9.75f));
  intro_.Add(PopIn(*rateus, 10.0f));
  intro_.Add(PopIn(*play, 10.5f));
  // No pending or finish step is given: the tweens are the whole opening, and once they end
  // presses are no longer taken.
  intro_.Begin(*this);
  LoadCoins();
  instance = this;
}

// Copies the balance once, so a later credit shows only after another call.
void Menuanim::LoadCoins() {
  TotalSCore->text = std::to_string(engine().prefs().GetInt(keys::kTotalMycoins));
}

void Menuanim::Playbtn() {
  rh::Store& prefs = engine().prefs();
  // Counts 0 and 1 skip the placement and are saved as 1 and 2; from 2 on the count stays put and
  // each press asks for it.
  int presses = prefs.GetInt(keys::kIsFirstTime);
  // The first press after installation is spared the advertisement.
  if (presses < 2) {
    prefs.SetInt(keys::kIsFirstTime, presses + 1);
  } else {
    GameConfigs::ShowPlacement("menu");
  }
  Loading::Relay(engine(), "LevelSelection");
}

void Menuanim::Settingstn() {
  Loading::Relay(engine(), "Settings");
}

void Menuanim::Morebtn() {
  // Without a GameConfigs instance the press is only logged.
  if (GameConfigs::Instance) GameConfigs::Instance->MoreGames();
  rh::Log::Write("More...");
}

void Menuanim::Rateus() {
  if (GameConfigs::Instance) GameConfigs::Instance->Rate();
  rh::Log::Write("Rateus...");
}

void Menuanim::Freecoinsbtn() {
  rh::Log::Write("Freecoinsbtn...");
}

void Menuanim::Describe(rh::ClassBuilder<Menuanim>& c) {
  c.field("Tittle", &Menuanim::Tittle)
      .required()
      .field("play", &Menuanim::play)
      .required()
      .field("Moregames", &Menuanim::Moregames)
      .required()
      .field("sound", &Menuanim::sound)
      .required()
      .field("rateus", &Menuanim::rateus)
      .required()
      .field("TotalSCore", &Menuanim::TotalSCore)
      .required()
      .method("LoadCoins", &Menuanim::LoadCoins)
      .method("Playbtn", &Menuanim::Playbtn)
      .method("Settingstn", &Menuanim::Settingstn)
      .method("Morebtn", &Menuanim::Morebtn)
      .method("Rateus", &Menuanim::Rateus)
      .method("Freecoinsbtn", &Menuanim::Freecoinsbtn)
      .method("Reward", &Menuanim::Reward);
}

}  // namespace rockhaul
