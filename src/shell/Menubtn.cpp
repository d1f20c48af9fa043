/*
 * Runs a main menu that sets the sound level in Awake, slides its parts in from Start and
 * refreshes the coin text in Update. Saved preferences are its source for both sound and coins,
 * and play leaves through the Loading relay.
 */
#include "shell/Menubtn.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "shell/Loading.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

void Menubtn::Awake() {
  rh::Store& prefs = engine().prefs();
  // Only a missing key gets the default, so a saved "Off" survives; any value other than "On"
  // mutes the listener.
  if (!prefs.HasKey(keys::kSound)) prefs.SetString(keys::kSound, "On");
  rh::Audio::SetListenerVolume(prefs.GetString(keys::kSound) == "On" ? 1.0f : 0.0f);
  // Only copies: the balance already holds every reward, credited when it was claimed, so
  // rebuilding it from these would throw away level coins and purchases.
  TotalCoins = prefs.GetInt(keys::kTotalCoins);
  RewardCoins = prefs.GetInt(keys::kRewardTotal);
}

void Menubtn::Start() {
  // Written at each start of this menu, replacing the value saved before.
  engine().prefs().SetInt(keys::kControll, 1);
  // Sets the space and easing shared by the slides and records each tween, so callers give only a
  // start position and a delay.
  auto slide = [this](rh::GameObject& o, rh::TweenArgs args) {
    args.isLocal = true;
    args.easeType = "spring";
    intro_.Add(rh::Tween::MoveFrom(o, std::move(args)));
  };
  slide(*title, {.y = 1500.0f, .delay = 0.75f});
  slide(*play, {.x = 5500.0f, .delay = 0.65f});
  slide(*more, {.x = 5500.0f, .delay = 0.95f});
  // The coins grow from zero scale instead of moving, so they bypass slide and must be recorded
  // here.
  intro_.Add(rh::Tween::ScaleFrom(
      *coins, {.x = 0.0f, .y = 0.0f, .delay = 0.75f, .isLocal = true, .easeType = "spring"}));
  slide(*reward, {.x = -5500.0f, .delay = 0.55f});
  intro_.Begin(*this);
}

void Menubtn::Update() {
  // Read anew each frame, so a reward credited while the menu is open appears without a call from
  // the payer.
  TotalSCore->text = std::to_string(engine().prefs().GetInt(keys::kTotalMycoins));
}

void Menubtn::Playbtn() {
  Loading::Relay(engine(), "LevelSelection");
}

void Menubtn::More() {
  rh::Log::Write("MOre.....");
}

void Menubtn::Reward() {
  RewaedUi->SetActive(true);
}

void Menubtn::Describe(rh::ClassBuilder<Menubtn>& c) {
  c.field("TotalSCore", &Menubtn::TotalSCore)
      .required()
      .field("TotalCoins", &Menubtn::TotalCoins)
      .field("RewardCoins", &Menubtn::RewardCoins)
      .field("title", &Menubtn::title)
      .required()
      .field("play", &Menubtn::play)
      .required()
      .field("more", &Menubtn::more)
      .required()
      .field("coins", &Menubtn::coins)
      .required()
      .field("reward", &Menubtn::reward)
      .required()
      .field("RewaedUi", &Menubtn::RewaedUi)
      .required()
      .method("Playbtn", &Menubtn::Playbtn)
      .method("More", &Menubtn::More)
      .method("Reward", &Menubtn::Reward)
      .method("LoadRewards", &Menubtn::LoadRewards);
}

}  // namespace rockhaul
