// The desktop's small parsers and feeds: the window settings file, the game controller's
// reading, the scripted clicks and screenshots of developer runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/DeveloperRun.h"
#include "engine/core/Log.h"
#include "engine/render/gl/WindowSettings.h"
#include "platform/vehicle/VehicleInput.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using rh::gl::WindowSettings;

class WindowSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    sink_ = rh::Log::AddSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override { rh::Log::RemoveSink(sink_); }
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  test_support::TempDir temp_{"rockhaul-window"};
  fs::path dir_ = temp_.path();
  std::vector<std::string> log_;
  int sink_ = 0;
};

TEST_F(WindowSettingsFile, SavedSettingsComeBackAndAMissingFileGivesTheDefaultQuietly) {
  const fs::path file = dir_ / "config" / "rockhaul" / "window.json";
  EXPECT_EQ(WindowSettings::Load(file), WindowSettings{});
  EXPECT_TRUE(log_.empty());
  for (const WindowSettings& s :
       {WindowSettings{1600, 900, true}, WindowSettings{800, 600, false}}) {
    ASSERT_TRUE(s.Save(file));
    EXPECT_EQ(WindowSettings::Load(file), s);
  }
  EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
  EXPECT_TRUE(log_.empty());
}

TEST_F(WindowSettingsFile, TheFileIsTheSameSmallJsonEarlierBuildsWrote) {
  const fs::path file = dir_ / "window.json";
  ASSERT_TRUE((WindowSettings{1600, 900, true}).Save(file));
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text, "{\n  \"fullScreen\": true,\n  \"height\": 900,\n  \"width\": 1600\n}\n");
}

TEST_F(WindowSettingsFile, ADamagedFileIsIgnoredWithOneLogLine) {
  const std::string cases[] = {
      "",
      "{\"width\": 1600, \"height\": 9",
      "[1600, 900, true]",
      "{\"width\": \"wide\", \"height\": 900, \"fullScreen\": false}",
      "{\"width\": 1600, \"fullScreen\": false}",
      "{\"width\": 1600, \"height\": 900, \"fullScreen\": 1}",
      "{\"width\": -5, \"height\": 900, \"fullScreen\": false}",
      "{\"width\": 1600, \"height\": 2000000, \"fullScreen\": false}",
  };
  const fs::path file = dir_ / "window.json";
  for (const std::string& text : cases) {
    log_.clear();
    Write(file, text);
    EXPECT_EQ(WindowSettings::Load(file), WindowSettings{}) << text;
    ASSERT_EQ(log_.size(), 1u) << text;
    EXPECT_NE(log_[0].find(file.string()), std::string::npos) << log_[0];
  }
}

TEST_F(WindowSettingsFile, TheFileLivesInTheConfigDirectoryNotWithTheProgress) {
  const char* oldConfig = getenv("XDG_CONFIG_HOME");
  const char* oldHome = getenv("HOME");
  std::string savedConfig = oldConfig ? oldConfig : "", savedHome = oldHome ? oldHome : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(WindowSettings::DefaultFile(), fs::path("/cfg/rockhaul/window.json"));
  setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(WindowSettings::DefaultFile(), fs::path("/home/player/.config/rockhaul/window.json"));
  if (oldConfig)
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST(GamePad, SticksAndTriggersBecomeTheVehicleInput) {
  using rockhaul::vehicle::FromPad;
  using rockhaul::vehicle::InputState;
  using rockhaul::vehicle::Pad;
  struct Case {
    Pad pad;
    InputState want;
  };
  const Case cases[] = {
      {{}, {}},
      {{.stickX = 0.1f}, {}},  // inside the dead zone
      {{.stickX = -0.1f, .leftTrigger = 0.12f}, {}},
      {{.stickX = 1.0f}, {.steer = 1.0f}},
      {{.stickX = -1.0f}, {.steer = -1.0f}},
      {{.rightTrigger = 1.0f}, {.throttle = 1.0f}},
      {{.leftTrigger = 1.0f}, {.throttle = -1.0f}},  // brakes, then reverses
      {{.leftTrigger = 1.0f, .rightTrigger = 1.0f}, {}},
      {{.a = true}, {.handBrake = true}},
      {{.b = true}, {.horn = true}},
  };
  for (const Case& c : cases) {
    InputState got = FromPad(c.pad);
    EXPECT_FLOAT_EQ(got.steer, c.want.steer) << c.pad.stickX;
    EXPECT_FLOAT_EQ(got.throttle, c.want.throttle)
        << c.pad.leftTrigger << " " << c.pad.rightTrigger;
    EXPECT_EQ(got.handBrake, c.want.handBrake);
    EXPECT_EQ(got.horn, c.want.horn);
  }
  // Half way past the dead zone is half the steer: the stick is stretched, not cut.
  EXPECT_NEAR(FromPad({.stickX = 0.575f}).steer, 0.5f, 1e-5f);
}

TEST(GamePad, FeedsTheVehicleBesideTheKeyboard) {
  using namespace rockhaul::vehicle;
  ResetInput();
  SetInput(InputSource::kKeyboard, FromKeys({.forward = true}));
  SetInput(InputSource::kGamepad, FromPad({.stickX = -1.0f, .b = true}));
  InputState both = CombinedInput();
  EXPECT_FLOAT_EQ(both.throttle, 1.0f);
  EXPECT_FLOAT_EQ(both.steer, -1.0f);
  EXPECT_TRUE(both.horn);
  SetInput(InputSource::kGamepad, {});  // the pad pulled out
  EXPECT_FLOAT_EQ(CombinedInput().steer, 0.0f);
  ResetInput();
}

TEST(DeveloperRun, ScriptedClicksAndScreenshotsAreParsedOrRefused) {
  using rockhaul::ScriptedClick;
  std::vector<ScriptedClick> clicks;
  std::string error;
  ASSERT_TRUE(rockhaul::ParseClicks("640,400@860; 320 , 360@1160;", clicks, error)) << error;
  EXPECT_EQ(clicks, (std::vector<ScriptedClick>{{640, 400, 860}, {320, 360, 1160}}));
  ASSERT_TRUE(rockhaul::ParseClicks("", clicks, error));
  EXPECT_TRUE(clicks.empty());
  for (const char* bad : {"640,400", "640@3", "a,b@1", "1,2@-1", "1,2@3x", "1;2@3", "1,2@3;4"}) {
    error.clear();
    EXPECT_FALSE(rockhaul::ParseClicks(bad, clicks, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  rockhaul::ScriptedShot shot;
  ASSERT_TRUE(rockhaul::ParseShot("/tmp/a@b.png@42", shot, error));
  EXPECT_EQ(shot.file, fs::path("/tmp/a@b.png"));
  EXPECT_EQ(shot.frame, 42);
  for (const char* bad : {"shot.png", "@5", "shot.png@", "shot.png@-2"})
    EXPECT_FALSE(rockhaul::ParseShot(bad, shot, error)) << bad;
}

}  // namespace
