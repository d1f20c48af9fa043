// Keys and a pad on every kind of screen, through the player's controls as the desktop feeds
// them: which button each press ends up pressing, told by what the press opened or left.
#include "platform/vehicle/ScreenKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiFocus.h"
#include "game/Game.h"
#include "platform/vehicle/PlayerControls.h"

namespace rockhaul::vehicle {
namespace {

constexpr double kFrame = 1.0 / 60;

using rh::Key;
using rh::PadButton;

rh::InputEvent Down(Key k) {
  return rh::KeyEvent{k, true, false};
}
rh::InputEvent Press(PadButton b) {
  return rh::PadButtonEvent{b, true};
}

// A screen as a player finds it: the scene, settled, with a panel opened by the button the case
// names.
class Screen {
 public:
  Screen(const std::string& scene, int level, const char* opener) {
    rh::Log::SetEcho(false);
    EXPECT_TRUE(game.Boot());
    for (int i = 0; i < 120 && engine().activeSceneName() != "Menu"; ++i) game.Frame(kFrame);
    engine().prefs().SetInt("CurrentLevel", level);
    EXPECT_TRUE(engine().LoadSceneNow(scene));
    // Long enough for the menu's intro and every slide-in to end.
    Run(12.0);
    if (opener) {
      rh::GameObject* o = engine().Find(opener);
      auto* button = o ? o->GetComponent<rh::Button>() : nullptr;
      EXPECT_NE(button, nullptr) << opener;
      if (button) button->Click();
      Run(3.0);
    }
  }

  rh::Engine& engine() { return game.engine(); }

  // One frame of the desktop loop with this press, then time for a relayed scene to arrive.
  void Press(const rh::InputEvent& e) {
    controls.Apply(e);
    controls.BeforeFrame(engine());
    game.Frame(kFrame);
    controls.EndFrame();
    Run(1.0);
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) game.Frame(kFrame);
  }

  // Shown by its path, as the game's find does.
  bool Shows(const char* path) { return engine().Find(path) != nullptr; }

  Game game;
  PlayerControls controls{InputSource::kScriptKeys, InputSource::kGamepad};
};

struct Case {
  const char* what;
  const char* scene;
  int level;
  const char* opener;  // the button that opens a panel before the press, or null
  rh::InputEvent press;
  const char* sceneAfter;
  bool paused = false;
  const char* shownAfter = nullptr;   // an object shown after the press
  const char* hiddenAfter = nullptr;  // one that is not
};

TEST(ScreenKeys, KeysAndPadButtonsPressEachScreensButtons) {
  const Case cases[] = {
      // The menu: Enter is PLAY; with a panel open only the panel's buttons count.
      {"menu: Enter plays", "Menu", 1, nullptr, Down(Key::kEnter), "LevelSelection"},
      {"menu: pad A plays", "Menu", 1, nullptr, Press(PadButton::kA), "LevelSelection"},
      {"menu: Esc has nothing to go back to", "Menu", 1, nullptr, Down(Key::kEscape), "Menu"},
      {"menu, free gift open: Esc closes it", "Menu", 1, "Canvas/FreeGiftButton",
       Down(Key::kEscape), "Menu", false, nullptr, "Canvas/FreeGiftPopup"},
      {"menu, free gift open: Enter is not PLAY under it", "Menu", 1, "Canvas/FreeGiftButton",
       Down(Key::kEnter), "Menu"},
      {"menu, daily reward open: pad B closes it", "Menu", 1, "Canvas/RewardButton",
       Press(PadButton::kB), "Menu", false, nullptr, "Canvas/RewardWindow"},
      {"menu, garage open: Esc closes it", "Menu", 1, "Canvas/GarageButton", Down(Key::kEscape),
       "Menu", false, nullptr, "Garage"},
      // Level selection: Enter is level 1, Esc the menu, first closing the vehicles panel.
      {"levels: Enter starts level 1", "LevelSelection", 3, nullptr, Down(Key::kEnter),
       "GameScene"},
      {"levels: Esc goes home", "LevelSelection", 1, nullptr, Down(Key::kEscape), "Menu"},
      {"levels, vehicles open: Esc closes them", "LevelSelection", 1, "Canvas/VehiclesButton",
       Down(Key::kEscape), "LevelSelection", false, nullptr, "BusSelection/BusCanvas"},
      {"settings: Esc goes back", "Settings", 1, nullptr, Down(Key::kEscape), "Menu"},
      // The results: Enter is the way on, Esc home.
      {"complete: Enter is NEXT", "LevelComplete", 2, nullptr, Down(Key::kEnter), "LevelSelection"},
      {"complete: Esc is HOME", "LevelComplete", 2, nullptr, Down(Key::kEscape), "Menu"},
      {"fail: Enter is RETRY", "LevelFail", 2, nullptr, Down(Key::kEnter), "GameScene"},
      {"fail: pad B is HOME", "LevelFail", 2, nullptr, Press(PadButton::kB), "Menu"},
      // A level: its help panel first, then pause and resume.
      {"level 7, help open: Esc closes it, no pause", "GameScene", 7, nullptr, Down(Key::kEscape),
       "GameScene", false, nullptr, "Canvas/Help7"},
      {"level 7, help open: Enter is its OK", "GameScene", 7, nullptr, Down(Key::kEnter),
       "GameScene", false, nullptr, "Canvas/Help7"},
      {"level 7, help open: pad Start does not pause under it", "GameScene", 7, nullptr,
       Press(PadButton::kStart), "GameScene", false, "Canvas/Help7"},
  };
  for (const Case& c : cases) {
    Screen screen(c.scene, c.level, c.opener);
    if (c.hiddenAfter) {
      EXPECT_TRUE(screen.Shows(c.hiddenAfter)) << c.what << ": open before the press";
    }
    screen.Press(c.press);
    EXPECT_EQ(screen.engine().activeSceneName(), c.sceneAfter) << c.what;
    EXPECT_EQ(screen.engine().time().timeScale() == 0.0, c.paused) << c.what;
    if (c.shownAfter) {
      EXPECT_TRUE(screen.Shows(c.shownAfter)) << c.what;
    }
    if (c.hiddenAfter) {
      EXPECT_FALSE(screen.Shows(c.hiddenAfter)) << c.what;
    }
  }
}

// A level being driven: Esc, B and Start pause it through its pause button, the pause page's
// Resume answers Esc and B, and Enter has nothing to press.
TEST(ScreenKeys, ALevelPausesAndResumes) {
  const struct {
    const char* what;
    std::vector<rh::InputEvent> presses;
    bool paused;
  } cases[] = {
      {"Esc pauses", {Down(Key::kEscape)}, true},
      {"pad B pauses", {Press(PadButton::kB)}, true},
      {"pad Start pauses", {Press(PadButton::kStart)}, true},
      {"Enter does nothing", {Down(Key::kEnter)}, false},
      {"Esc twice resumes", {Down(Key::kEscape), Down(Key::kEscape)}, false},
      {"Start then B resumes", {Press(PadButton::kStart), Press(PadButton::kB)}, false},
      {"Start twice stays paused", {Press(PadButton::kStart), Press(PadButton::kStart)}, true},
      {"Esc then Enter resumes", {Down(Key::kEscape), Down(Key::kEnter)}, false},
  };
  for (const auto& c : cases) {
    Screen screen("GameScene", 7, nullptr);
    screen.Press(Down(Key::kEscape));  // closes the help panel
    ASSERT_FALSE(screen.Shows("Canvas/Help7")) << c.what;
    for (const rh::InputEvent& e : c.presses) {
      screen.Press(e);
      // Let go, so that the next press is one.
      screen.controls.Apply(
          std::holds_alternative<rh::KeyEvent>(e)
              ? rh::InputEvent{rh::KeyEvent{std::get<rh::KeyEvent>(e).key, false, false}}
              : rh::InputEvent{rh::PadButtonEvent{std::get<rh::PadButtonEvent>(e).button, false}});
    }
    EXPECT_EQ(screen.engine().time().timeScale() == 0.0, c.paused) << c.what;
    EXPECT_EQ(screen.Shows("Canvas/PausePage"), c.paused) << c.what;
  }
}

// The focus walk: hidden until a direction is pressed, then on the main button, moving to the
// nearest button that way, pressed by Enter or A; a pointer hides it again.
TEST(ScreenKeys, TheFocusWalksTheButtonsOfTheTopLayer) {
  Screen screen("Menu", 1, nullptr);
  const rh::UiFocus& focus = screen.controls.focus();
  EXPECT_EQ(focus.Focused(screen.engine()), nullptr) << "hidden before any walk";
  screen.Press(Press(PadButton::kDpadDown));
  rh::Button* play = focus.Focused(screen.engine());
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->gameObject().name(), "PlayButton") << "the first press shows the main button";
  screen.Press(Press(PadButton::kDpadRight));
  ASSERT_NE(focus.Focused(screen.engine()), nullptr);
  EXPECT_EQ(focus.Focused(screen.engine())->gameObject().name(), "RateUs");
  screen.Press(Press(PadButton::kDpadUp));
  ASSERT_NE(focus.Focused(screen.engine()), nullptr);
  EXPECT_EQ(focus.Focused(screen.engine())->gameObject().name(), "GarageButton");
  screen.Press(Press(PadButton::kDpadRight));
  EXPECT_EQ(focus.Focused(screen.engine())->gameObject().name(), "GarageButton")
      << "nothing further right: the focus stays";
  screen.controls.PointerUsed();
  EXPECT_EQ(focus.Focused(screen.engine()), nullptr) << "the mouse hides it";
  // Shown again on the main button, walked back to the garage and pressed by A: the garage
  // opens over the menu.
  screen.Press(Press(PadButton::kDpadLeft));
  EXPECT_EQ(focus.Focused(screen.engine()), play);
  screen.Press(Press(PadButton::kDpadRight));
  screen.Press(Press(PadButton::kDpadUp));
  screen.Press(Press(PadButton::kA));
  EXPECT_TRUE(screen.Shows("Garage"));
  // The garage is the top layer now: the menu's buttons are out of reach.
  EXPECT_NE(focus.Focused(screen.engine()), play);
}

}  // namespace
}  // namespace rockhaul::vehicle
