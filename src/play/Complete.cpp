/*
 * Settles a finished level as soon as the screen starts, then shows the result and leads on. Start
 * reads the level number before CalltoScore, because the best stars are saved under that number.
 * CalltoScore turns the remaining health into stars and a score and adds the coins to the saved
 * balance, which Update shows. The buttons' methods then change the scene.
 */
#include "play/Complete.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "play/ResultTweens.h"
#include "play/playerHealthbar.h"
#include "selection/LevelNames.h"
#include "shell/GameConfigs.h"
#include "shell/Loading.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

namespace {

// Saved values are used unchecked (a hand-edited balance, a stray level number): a sum past
// the 32-bit range stops at its end instead of wrapping round to the other sign.
int32_t SaturatingSum(std::initializer_list<int64_t> terms) {
  // Up to three 32-bit terms are added here and can't overflow 64 bits, so one clamp at the end is
  // enough: 2147483647 plus 1 gives 2147483647.
  int64_t sum = 0;
  for (int64_t t : terms) sum += t;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void Complete::Start() {
  rh::Store& prefs = engine().prefs();
  CurrentLevel = prefs.GetInt(keys::kCurrentLevel);
  // Only the furthest level moves the unlock on: finishing 5 with 5 unlocked saves 6, while
  // replaying 2 leaves it at 5.
  if (CurrentLevel >= prefs.GetInt(keys::kTotalLevelsUnlocked))
    prefs.SetInt(keys::kTotalLevelsUnlocked, SaturatingSum({CurrentLevel, 1}));

  SlideUpFrom(*Nextbtn, 0.1f);
  SlideUpFrom(*Retrybtn, 0.6f);
  SlideUpFrom(*Homebtn, 1.6f);
  GrowFrom(*star1, 1.6f);
  GrowFrom(*star2, 0.6f);
  GrowFrom(*star3, 0.6f);
  GrowFrom(*coinstext, 0.6f);
  GrowFrom(*coins1text, 0.6f);
  GrowFrom(*congrats, 0.5f);
  GrowFrom(*congrats1, 0.5f);

  CalltoScore();
}

void Complete::CalltoScore() {
  // Exact health values: 100 less 20 for each hit taken.
  struct Row {
    float health;
    int stars;
    int score;
  };
  static constexpr Row kRows[] = {
      {100, 3, 250}, {80, 2, 150}, {60, 2, 80}, {40, 1, 50}, {20, 1, 10}};
  levelscore = 0;
  for (const Row& row : kRows) {
    // The match is exact, so a health such as 70 or 0 fits no row: no star is switched on, the
    // score stays 0, and the coins are still added below.
    if (playerHealthbar::Health != row.health) continue;
    rh::GameObject* stars[] = {star1.get(), star2.get(), star3.get()};
    for (int i = 0; i < row.stars; ++i) stars[i]->SetActive(true);
    levelscore = row.score;
    SaveBestStars(row.stars);
    rh::Log::Write("Player health");
    break;
  }
  rh::Store& prefs = engine().prefs();
  TotalCoins = prefs.GetInt(keys::kTotalCoins);
  TotalScore = prefs.GetInt(keys::kTotalMycoins);
  // The balance grows on each call, so a second call for the same finish would pay again. With 500
  // saved, 40 coins and a health of 80 it becomes 500 + 40 + 150 = 690.
  prefs.SetInt(keys::kTotalMycoins, SaturatingSum({TotalScore, TotalCoins, levelscore}));
}

void Complete::SaveBestStars(int stars) {
  // Only the twenty levels have a tile to show them: a stray level number writes nothing.
  if (CurrentLevel < 1 || CurrentLevel > kLevelCount) return;
  rh::Store& prefs = engine().prefs();
  const std::string key = keys::LevelStars(CurrentLevel);
  if (stars > prefs.GetInt(key)) prefs.SetInt(key, stars);
}

void Complete::Update() {
  levelcoins->text = std::to_string(levelscore);
  // Read from the store because TotalScore still holds the balance from before this level's coins.
  totalcoins->text = std::to_string(engine().prefs().GetInt(keys::kTotalMycoins));
}

void Complete::Next() {
  GameConfigs::ShowPlacement("levelcomplete");
  // Saved before the scene changes, counting from the level read in Start; Retry leaves the number
  // alone, so it stays on the same level.
  engine().prefs().SetInt(keys::kCurrentLevel, SaturatingSum({CurrentLevel, 1}));
  Loading::Relay(engine(), "LevelSelection");
}

void Complete::Retry() {
  GameConfigs::ShowPlacement("levelcomplete");
  Loading::Relay(engine(), "GameScene");
}

void Complete::Home() {
  GameConfigs::ShowPlacement("levelcomplete");
  Loading::Relay(engine(), "Menu");
}

void Complete::Describe(rh::ClassBuilder<Complete>& c) {
  // Each required() applies to the field just before it; Start and Update dereference these
  // references without checking them.
  c.field("Nextbtn", &Complete::Nextbtn)
      .required()
      .field("Retrybtn", &Complete::Retrybtn)
      .required()
      .field("Homebtn", &Complete::Homebtn)
      .required()
      .field("star1", &Complete::star1)
      .required()
      .field("star2", &Complete::star2)
      .required()
      .field("star3", &Complete::star3)
      .required()
      .field("coinstext", &Complete::coinstext)
      .required()
      .field("coins1text", &Complete::coins1text)
      .required()
      .field("congrats", &Complete::congrats)
      .required()
      .field("congrats1", &Complete::congrats1)
      .required()
      .field("CurrentLevel", &Complete::CurrentLevel)
      .field("levelcoins", &Complete::levelcoins)
      .required()
      .field("totalcoins", &Complete::totalcoins)
      .required()
      .field("levelscore", &Complete::levelscore)
      .field("TotalCoins", &Complete::TotalCoins)
      .field("TotalScore", &Complete::TotalScore)
      .method("CalltoScore", &Complete::CalltoScore)
      .method("Next", &Complete::Next)
      .method("Retry", &Complete::Retry)
      .method("Home", &Complete::Home);
}

}  // namespace rockhaul
