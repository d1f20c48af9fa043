#include "testing/Monkey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/Game.h"
#include "play/LevelManager.h"
#include "play/playerHealthbar.h"
#include "shell/GameConfigs.h"
#include "shell/PrefKeys.h"
#include "support/TempDir.h"

namespace rockhaul::test {
namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct Played {
  int status;
  std::string trace;
  std::string summary;
};

Played Play(uint64_t seed, int64_t frames) {
  Game game;
  std::ostringstream trace;
  Monkey monkey(game, seed, trace);
  int status = monkey.Run(frames);
  return {status, trace.str(), monkey.Summary()};
}

TEST(Monkey, ASeedReplaysTheSameRunAndAnotherSeedPlaysAnother) {
  Played first = Play(11, 6000);
  Played again = Play(11, 6000);
  Played other = Play(12, 6000);
  ASSERT_EQ(first.status, 0) << first.trace;
  EXPECT_EQ(first.trace, again.trace);
  EXPECT_EQ(first.summary, again.summary);
  EXPECT_TRUE(Has(first.trace, "pref isFirstTime = 1\n")) << first.trace;
  EXPECT_NE(first.summary, other.summary);
}

// Each case breaks one rule the way a faulty component would, after some frames of ordinary
// play on the main menu; the monkey must stop at the next check and say what it saw.
TEST(Monkey, StopsAtTheFirstBrokenRuleAndSaysWhich) {
  struct Case {
    const char* name;
    std::function<void(rh::Engine&)> fault;
    const char* says;
  };
  LevelManager stray;
  const Case cases[] = {
      {"coins from nowhere",
       [](rh::Engine& e) {
         e.prefs().SetInt(keys::kTotalMycoins, e.prefs().GetInt(keys::kTotalMycoins) + 5);
       },
       "TotalMycoins changed by 5"},
      {"unlocked levels taken back",
       [](rh::Engine& e) {
         e.prefs().SetInt(keys::kTotalLevelsUnlocked, 21);
         e.prefs().SetInt(keys::kTotalLevelsUnlocked, 4);
       },
       "TotalLevelsUnlocked went down from 21 to 4"},
      {"level out of range", [](rh::Engine& e) { e.prefs().SetInt(keys::kCurrentLevel, 22); },
       "CurrentLevel = 22 is outside 1..21"},
      {"balance as text", [](rh::Engine& e) { e.prefs().SetString(keys::kTotalMycoins, "9"); },
       "TotalMycoins holds a string"},
      {"sound as a number", [](rh::Engine& e) { e.prefs().SetInt(keys::kSound, 1); },
       "Sound holds an integer"},
      {"unknown fail text", [](rh::Engine& e) { e.prefs().SetString(keys::kFailedReason, "OOPS"); },
       "FailedReason holds \"OOPS\""},
      {"key of nobody", [](rh::Engine& e) { e.prefs().SetInt("Cheat", 1); },
       "a key no part of the game owns: Cheat"},
      {"frozen menu", [](rh::Engine& e) { e.time().SetTimeScale(0.0); },
       "the time scale is 0 in Menu"},
      {"instance left behind", [&stray](rh::Engine&) { LevelManager::Instance = &stray; },
       "LevelManager::Instance points at a component that is gone"},
  };
  for (const Case& c : cases) {
    Game game;
    std::ostringstream trace;
    Monkey monkey(game, 5, trace);
    ASSERT_TRUE(monkey.Start()) << c.name << ": " << monkey.breach();
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(monkey.Step()) << c.name << ": " << monkey.breach();
    ASSERT_EQ(game.engine().activeSceneName(), "Menu") << c.name;
    c.fault(game.engine());
    EXPECT_FALSE(monkey.Step()) << c.name;
    EXPECT_TRUE(Has(monkey.breach(), c.says)) << c.name << ": " << monkey.breach();
    EXPECT_TRUE(Has(monkey.breach(), "frame ")) << c.name << ": " << monkey.breach();
    LevelManager::Instance = nullptr;
    game.engine().time().SetTimeScale(1.0);
  }
}

// A scene whose file does not build leaves the game on the last screen; the monkey must stop
// there and say so, not go on tapping a screen no player would be left on.
TEST(Monkey, StopsWhenASceneDoesNotLoad) {
  test_support::TempDir scenes("rockhaul-monkey-scenes");
  std::ofstream(scenes.path() / "Broken.json")
      << R"({"objects": [{"name": "Bad", "components": [{"type": "NoSuchComponent"}]}]})";
  GameSettings settings;
  settings.sceneDirs = {scenes.path()};
  Game game(settings);
  std::ostringstream trace;
  Monkey monkey(game, 5, trace);
  ASSERT_TRUE(monkey.Start()) << monkey.breach();
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(monkey.Step()) << monkey.breach();
  game.engine().LoadScene("Broken");
  EXPECT_FALSE(monkey.Step());
  EXPECT_TRUE(Has(monkey.breach(), "scene 'Broken' did not load")) << monkey.breach();
  EXPECT_TRUE(Has(monkey.breach(), "NoSuchComponent")) << monkey.breach();
}

// The complete screen pays the level's score once: the health left decides how much.
TEST(Monkey, TheCompleteScreenPaysTheScoreOnceAndOnlyThat) {
  Game game;
  std::ostringstream trace;
  Monkey monkey(game, 9, trace);
  ASSERT_TRUE(monkey.Start()) << monkey.breach();
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(monkey.Step()) << monkey.breach();
  rh::Store& prefs = game.engine().prefs();
  prefs.SetInt(keys::kCurrentLevel, 3);
  playerHealthbar::Health = 80.0f;
  const int32_t before = prefs.GetInt(keys::kTotalMycoins);
  game.engine().LoadScene("LevelComplete");
  ASSERT_TRUE(monkey.Step()) << monkey.breach();
  ASSERT_TRUE(monkey.Step()) << monkey.breach();
  EXPECT_EQ(prefs.GetInt(keys::kTotalMycoins), before + 150);
  prefs.SetInt(keys::kTotalMycoins, before + 300);
  EXPECT_FALSE(monkey.Step());
  EXPECT_TRUE(Has(monkey.breach(), "TotalMycoins changed by 150")) << monkey.breach();
  EXPECT_TRUE(Has(monkey.breach(), "outside a level score")) << monkey.breach();
  playerHealthbar::Health = 0.0f;
}

// A pause tap landing in the frame that the level ends: the result screen must not inherit the
// pause, or its buttons would never slide in.
TEST(Monkey, APauseInTheLevelsLastFrameDoesNotFreezeTheResultScreen) {
  Game game;
  std::ostringstream trace;
  Monkey monkey(game, 3, trace);
  ASSERT_TRUE(monkey.Start()) << monkey.breach();
  rh::Engine& engine = game.engine();
  engine.prefs().SetInt(keys::kCurrentLevel, 6);
  engine.LoadScene("GameScene");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(monkey.Step()) << monkey.breach();
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  engine.QueueInput([&engine] {
    LevelManager::Instance->Pause();
    LevelManager::Instance->LevelFail();
  });
  EXPECT_TRUE(monkey.Step()) << monkey.breach();
  EXPECT_EQ(engine.activeSceneName(), "LevelFail");
  EXPECT_EQ(engine.time().timeScale(), 1.0);
}

// A game shut down in the middle of a level leaves no instance pointer behind for the next
// game of the process (the monkey's own checks, and every test, make several).
TEST(Monkey, AGameShutDownInALevelLeavesNoInstanceBehind) {
  {
    Game game;
    ASSERT_TRUE(game.Boot());
    for (int i = 0; i < 70; ++i) game.Frame(1.0 / 60);
    game.engine().LoadScene("GameScene");
    game.Frame(1.0 / 60);
    game.Frame(1.0 / 60);  // the level's Starts
    ASSERT_EQ(game.engine().activeSceneName(), "GameScene");
    ASSERT_NE(LevelManager::Instance, nullptr);
    ASSERT_NE(GameConfigs::Instance, nullptr);
  }
  EXPECT_EQ(LevelManager::Instance, nullptr);
  EXPECT_EQ(GameConfigs::Instance, nullptr);
}

}  // namespace
}  // namespace rockhaul::test
