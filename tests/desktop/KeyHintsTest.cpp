// The desktop's key hints in a level: one plate at a time over a control that shows, naming its
// key, gone after a few seconds; each control's hint once and for good, and none once a finger
// was used.
#include "desktop/KeyHints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiLayout.h"
#include "game/Game.h"

namespace rockhaul {
namespace {

constexpr double kFrame = 1.0 / 60;

class Record : public HintRecord {
 public:
  bool HintShown(std::string_view control) const override {
    return std::find(shown.begin(), shown.end(), control) != shown.end();
  }
  void MarkHintShown(std::string_view control) override { shown.emplace_back(control); }
  std::vector<std::string> shown;
};

class KeyHintsInALevel : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    ASSERT_TRUE(game.Boot());
    for (int i = 0; i < 600 && engine().activeSceneName() != "Menu"; ++i) game.Frame(kFrame);
  }
  rh::Engine& engine() { return game.engine(); }
  // The level with its opening help closed, as a player does.
  void OpenLevel(int level) {
    engine().prefs().SetInt("CurrentLevel", level);
    ASSERT_TRUE(engine().LoadSceneNow("GameScene"));
    for (int i = 0; i < 60; ++i) game.Frame(kFrame);
    if (rh::Button* ok = rh::ButtonWithRole(rh::TopLayerButtons(engine()), "back")) ok->Click();
  }
  // The plate's text now, or "" when none is up; fails when more than one is.
  std::string Plate() {
    std::vector<std::string> up;
    for (const rh::UiEntry& e : rh::UiDrawList(engine()))
      if (e.object->name() == KeyHints::kPlateName)
        up.push_back(e.object->FindChild("Label")->GetComponent<rh::Text>()->text);
    EXPECT_LE(up.size(), 1u);
    return up.empty() ? "" : up.front();
  }
  // The plates seen over `seconds` of play, each with how long it stayed up.
  std::vector<std::pair<std::string, double>> Play(double seconds) {
    std::vector<std::pair<std::string, double>> seen;
    std::string last;
    for (double t = 0; t < seconds; t += kFrame) {
      game.Frame(kFrame);
      hints.Frame(engine(), kFrame);
      const std::string now = Plate();
      if (!now.empty() && now != last) seen.emplace_back(now, 0.0);
      if (!now.empty()) seen.back().second += kFrame;
      last = now;
    }
    return seen;
  }

  Game game;
  Record record;
  KeyHints hints{record};
};

TEST_F(KeyHintsInALevel, EachShownControlGetsOnePlateInTurnOnceAndForGood) {
  OpenLevel(2);
  const auto seen = Play(60.0);
  std::string all;
  for (const auto& [text, up] : seen) all += text + "; ";
  ASSERT_GE(seen.size(), 3u) << "the level shows its driving controls and pause: " << all << " in "
                             << engine().activeSceneName();
  std::vector<std::string> texts;
  for (const auto& [text, up] : seen) {
    texts.push_back(text);
    EXPECT_NEAR(up, KeyHints::kSeconds, 2 * kFrame) << text;
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "ESC  PAUSE"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "W / UP  GAS"), texts.end());
  std::vector<std::string> unique = texts;
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "a hint came twice";
  EXPECT_EQ(record.shown.size(), seen.size());
  // The level again, and another: what was hinted is not again.
  OpenLevel(2);
  EXPECT_TRUE(Play(20.0).empty());
  const size_t before = record.shown.size();
  OpenLevel(3);
  for (const auto& [text, up] : Play(30.0))
    EXPECT_EQ(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  EXPECT_GE(record.shown.size(), before);
}

TEST_F(KeyHintsInALevel, NoneOnTheScreensOrOnceAFingerWasUsed) {
  EXPECT_TRUE(Play(5.0).empty()) << "the menu is no level";
  hints.TouchUsed();
  OpenLevel(2);
  EXPECT_TRUE(Play(30.0).empty());
  EXPECT_TRUE(record.shown.empty());
}

// A plate up when a finger comes goes at once.
TEST_F(KeyHintsInALevel, AFingerTakesAPlateAway) {
  OpenLevel(2);
  for (int i = 0; i < 3600 && Plate().empty(); ++i) {
    game.Frame(kFrame);
    hints.Frame(engine(), kFrame);
  }
  ASSERT_FALSE(Plate().empty());
  hints.TouchUsed();
  hints.Frame(engine(), kFrame);
  game.Frame(kFrame);
  EXPECT_EQ(Plate(), "");
}

}  // namespace
}  // namespace rockhaul
