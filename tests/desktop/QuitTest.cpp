// The desktop's Quit button on the main menu, and the window's close button wherever the game is.
#include "desktop/QuitButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowedRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiPointer.h"
#include "game/Game.h"

namespace rockhaul {
namespace {

class QuitOnTheMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    ASSERT_TRUE(game.Boot());
  }
  void FramesUntil(const std::string& scene) {
    for (int i = 0; i < 600 && game.engine().activeSceneName() != scene; ++i) game.Frame(1.0 / 60);
    ASSERT_EQ(game.engine().activeSceneName(), scene);
  }
  void Click(glm::vec2 at) {
    pointer.Move(at);
    pointer.Press(at);
    pointer.Release(at);
    game.Frame(1.0 / 60);
  }

  Game game;
  rh::UiPointer pointer{game.engine()};
  int quits = 0;
};

// Only the menu gets one, once a menu, and a click on it asks to quit; the menu's own buttons
// do not.
TEST_F(QuitOnTheMenu, TheMenuGetsOneButtonThatAsksToQuit) {
  auto onQuit = [this] { ++quits; };
  EXPECT_FALSE(QuitButton::AddToMenu(game.engine(), onQuit));  // the start-up scene
  FramesUntil("Menu");
  EXPECT_TRUE(QuitButton::AddToMenu(game.engine(), onQuit));
  EXPECT_FALSE(QuitButton::AddToMenu(game.engine(), onQuit));
  rh::GameObject* button = game.engine().Find("Canvas/QuitButton");
  ASSERT_TRUE(button);
  // Drawn before the menu's panels, so that an open one covers it like the menu's own buttons.
  std::vector<std::string> order;
  for (const auto& child : button->parent()->children()) order.push_back(child->name());
  auto quitAt = std::find(order.begin(), order.end(), "QuitButton");
  auto panelAt = std::find(order.begin(), order.end(), "RewardWindow");
  EXPECT_LT(quitAt, panelAt);
  EXPECT_EQ(quitAt + 1, panelAt);
  const glm::vec2 at = glm::vec2(button->transform().localPosition);
  Click(at + glm::vec2(120.0f, 0.0f));  // its right edge, still on it
  EXPECT_EQ(quits, 1);
  Click({0.0f, 1000.0f});    // nothing there
  Click({780.0f, -300.0f});  // above it, clear of it and of the garage
  EXPECT_EQ(quits, 1);
  // A menu loaded again is a new canvas, which gets its own.
  game.engine().LoadSceneNow("Menu");
  EXPECT_FALSE(game.engine().Find("Canvas/QuitButton"));
  EXPECT_TRUE(QuitButton::AddToMenu(game.engine(), onQuit));
}

}  // namespace
}  // namespace rockhaul

namespace {

using namespace rockhaul_render_test;

// Each run asks for a picture some frames after it should have ended: a run that ends there
// never takes it. The windowed menu's Quit sits at (1160, 660) of a 1280 x 720 window.
TEST_F(Screenshot, QuitAndTheCloseButtonEndTheRunWhereverTheGameIs) {
  fs::create_directories(dir_ / "broken");
  std::ofstream(dir_ / "broken" / "Menu.json") << R"({"objects": [{"name": "A", "oops": 1}]})";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
  };
  const std::vector<Case> cases = {
      // The first press in the menu's opening only cuts it short; the second one quits.
      {"Quit on the menu, in its intro", {"--clicks", "1160,660@100; 1160,660@110"}, 0},
      {"closed in the menu's intro", {"--close-at", "100"}, 0},
      {"closed under an advertisement", {"--show-ad", "interstitial", "--close-at", "30"}, 0},
      {"closed on the error screen",
       {"--scenes", (dir_ / "broken").string(), "--close-at", "100"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_ / "data");
    const fs::path before = dir_ / "before.png", late = dir_ / "late.png";
    fs::remove(before);
    fs::remove(late);
    std::vector<std::string> args = {
        "--data-dir", (dir_ / "data").string(), "--frames", "160",
        "--shot",     before.string() + "@20",  "--shot",   late.string() + "@130"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    int status = Run(args);
    if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
    EXPECT_EQ(status, c.status) << errors_;
    EXPECT_TRUE(fs::exists(before));
    EXPECT_FALSE(fs::exists(late)) << "the run went on after it should have ended";
  }
}

}  // namespace
