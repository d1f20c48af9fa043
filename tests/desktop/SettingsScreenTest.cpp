// The settings screen in a window: its rows for full screen, the window's size, the drawing
// quality and the volume say what is chosen, apply it at once and keep it in the window's
// settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "desktop/Desktop.h"
#include "desktop/DesktopDisplay.h"
#include "desktop/WindowPlacement.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "support/LeakCheckOff.h"
#include "support/TempDir.h"

namespace rockhaul {
namespace {

namespace fs = std::filesystem;

// Drives the game's own settings screen by clicking its buttons and reading back its labels, the
// settings file, the window, the renderer and the sound volume. The window and renderer are opened
// once for each test, while OpenScreen rebuilds the placement, the display and the game on top of
// them, so calling it again stands in for a restart. Press and Says take paths below Canvas.
class SettingsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    std::string error;
    // A skip returns from SetUp, so without a window or renderer OpenScreen is never reached.
    window_ = rh::gl::Window::Open({.vsync = false}, error);
    if (!window_) GTEST_SKIP() << "no window: " << error;
    renderer_ = rh::gl::Renderer::Create(kUiFont, error);
    if (!renderer_) GTEST_SKIP() << "no renderer: " << error;
    OpenScreen();
  }
  // The volume is shared by the whole process, so a test that lowers it would otherwise pass it on
  // to the next.
  void TearDown() override { rh::Audio::SetPlayerVolume(1.0f); }

  // A run as the desktop starts one: the file read, then the game up to its settings screen.
  void OpenScreen() {
    // The display holds on to the placement it was built with, so the game and display go before
    // the placement is replaced.
    game_.reset();
    display_.reset();
    placement_ = std::make_unique<WindowPlacement>("rockhaul", file_, true);
    display_ = std::make_unique<DesktopDisplay>(*placement_, *window_, *renderer_, true, true);
    game_ = std::make_unique<Game>();
    ASSERT_TRUE(game_->Boot());
    // At most 600 steps of 1/60 s, ten seconds of game time, for the start-up scene to give way to
    // the menu.
    for (int i = 0; i < 600 && engine().activeSceneName() != "Menu"; ++i) game_->Frame(1.0 / 60);
    ASSERT_TRUE(engine().LoadSceneNow("Settings"));
    game_->Frame(1.0 / 60);
  }
  rh::Engine& engine() { return game_->engine(); }
  void Press(const std::string& button) {
    rh::GameObject* o = engine().Find("Canvas/" + button);
    ASSERT_TRUE(o) << button;
    o->GetComponent<rh::Button>()->Click();
    game_->Frame(1.0 / 60);
  }
  std::string Says(const std::string& button) {
    // "WindowRows/FullScreen" becomes "Canvas/WindowRows/FullScreen/Label".
    rh::GameObject* o = engine().Find("Canvas/" + button + "/Label");
    return o ? o->GetComponent<rh::Text>()->text : "(no label)";
  }
  std::string File() {
    std::ifstream in(file_, std::ios::binary);
    // A file that does not exist reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Before the window, so it outlives it.
  rh::test::LeakCheckOff leaks_;
  test_support::TempDir temp_{"rockhaul-settings"};
  fs::path file_ = temp_.path() / "config" / "window.json";
  // Members are destroyed in reverse order: the game first, then the display, the placement, the
  // renderer and last the window.
  std::unique_ptr<rh::gl::Window> window_;
  std::unique_ptr<rh::gl::Renderer> renderer_;
  std::unique_ptr<WindowPlacement> placement_;
  std::unique_ptr<DesktopDisplay> display_;
  std::unique_ptr<Game> game_;
};

TEST_F(SettingsScreen, EachPressSaysWhatIsChosenAppliesItAndKeepsItInTheFile) {
  using Drawn = rh::gl::Renderer::Quality;
  ASSERT_TRUE(engine().Find("Canvas/WindowRows")) << "the window rows are hidden";
  EXPECT_EQ(Says("WindowRows/FullScreen"), "WINDOW");
  EXPECT_EQ(Says("WindowRows/WindowSize"), "1280 x 720");
  EXPECT_EQ(Says("Quality"), "AUTO");
  EXPECT_EQ(Says("VolumeValue"), "100%");
  // Opening the screen writes nothing; the file appears with the first press.
  EXPECT_FALSE(fs::exists(file_));
  struct Case {
    const char* press;
    const char* label;  // the row that answers
    const char* says;
    const char* inFile;  // a line the file holds now
    // Text that must be absent: a value just replaced, or a setting still at its default, which is
    // not written.
    const char* notInFile;
  } cases[] = {
      {"WindowRows/FullScreen", "WindowRows/FullScreen", "FULL SCREEN", "\"fullScreen\": true",
       "quality"},
      {"WindowRows/FullScreen", "WindowRows/FullScreen", "WINDOW", "\"fullScreen\": false",
       "quality"},
      {"WindowRows/WindowSize", "WindowRows/WindowSize", "1600 x 900", "\"width\": 1600", "1280"},
      {"WindowRows/WindowSize", "WindowRows/WindowSize", "1920 x 1080", "\"height\": 1080", "900"},
      {"WindowRows/WindowSize", "WindowRows/WindowSize", "960 x 540", "\"width\": 960", "1920"},
      {"Quality", "Quality", "HIGH", "\"quality\": \"high\"", "volume"},
      {"Quality", "Quality", "LOW", "\"quality\": \"low\"", "high"},
      {"Quality", "Quality", "AUTO", "\"width\": 960", "quality"},
      {"VolumeDown", "VolumeValue", "90%", "\"volume\": 90", "quality"},
      {"VolumeDown", "VolumeValue", "80%", "\"volume\": 80", "90"},
      {"VolumeUp", "VolumeValue", "90%", "\"volume\": 90", "80"},
  };
  // The rows build on each other, so their order matters: the third size press wraps round to 960
  // x 540, and the third quality press returns to AUTO, which drops the key from the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    Press(c.press);
    EXPECT_EQ(Says(c.label), c.says);
    const std::string file = File();
    EXPECT_NE(file.find(c.inFile), std::string::npos) << file;
    EXPECT_EQ(file.find(c.notInFile), std::string::npos) << file;
  }
  // Applied at once: the window, the renderer and the sound.
  EXPECT_EQ(window_->windowedSize(), glm::ivec2(960, 540));
  EXPECT_FALSE(window_->fullScreen());
  // The row says AUTO here, which draws at high.
  EXPECT_EQ(renderer_->quality(), Drawn::kHigh);
  EXPECT_FLOAT_EQ(rh::Audio::PlayerVolume(), 0.9f);
  // Two presses, AUTO to HIGH to LOW, because HIGH would look the same to the renderer as AUTO
  // did.
  Press("Quality");
  Press("Quality");
  EXPECT_EQ(renderer_->quality(), Drawn::kLow);
  Press("WindowRows/FullScreen");
  EXPECT_TRUE(window_->fullScreen());

  // The next run opens with all of it.
  rh::Audio::SetPlayerVolume(1.0f);
  // With the volume back at full, the 0.9 below can only come from the file.
  OpenScreen();
  EXPECT_EQ(Says("WindowRows/FullScreen"), "FULL SCREEN");
  // The windowed size is kept even though this run opens in full screen.
  EXPECT_EQ(Says("WindowRows/WindowSize"), "960 x 540");
  EXPECT_EQ(Says("Quality"), "LOW");
  EXPECT_EQ(Says("VolumeValue"), "90%");
  EXPECT_FLOAT_EQ(rh::Audio::PlayerVolume(), 0.9f);
}

}  // namespace
}  // namespace rockhaul
