// The desktop's small parsers and feeds: the window settings file, the window's keys and
// game controller as neutral events, the controller's reading, the scripted clicks and
// screenshots of developer runs.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DeveloperRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Window.h"
#include "engine/render/gl/WindowSettings.h"
#include "engine/ui/UiPointer.h"
#include "platform/vehicle/VehicleInput.h"
#include "support/LeakCheckOff.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using rh::gl::WindowSettings;

// Fixture for the tests of the settings file. Log lines are gathered in log_ through a sink, so
// that a test can check both what Load gives back and how many lines it logged on the way.
class WindowSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    sink_ = rh::Log::AddSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  // The sink's callback holds this fixture's address, so it has to be removed before log_ is
  // destroyed; a line logged afterwards would be appended to a dead vector.
  void TearDown() override { rh::Log::RemoveSink(sink_); }
  // Binary mode keeps the bytes exactly as given. The stream is a temporary, closed at the end of
  // its statement, so the text is on disk before the caller goes on to Load.
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // temp_ has to stay above dir_: members are initialised in the order they are declared, and dir_
  // is read from temp_.
  test_support::TempDir temp_{"rockhaul-window"};
  fs::path dir_ = temp_.path();
  std::vector<std::string> log_;
  int sink_ = 0;
};

TEST_F(WindowSettingsFile, SavedSettingsComeBackAndAMissingFileGivesTheDefaultQuietly) {
  // The test creates neither config nor rockhaul, so the first Save below has to make the missing
  // parent directories itself.
  const fs::path file = dir_ / "config" / "rockhaul" / "window.json";
  EXPECT_EQ(WindowSettings::Load(file), WindowSettings{});
  EXPECT_TRUE(log_.empty());
  // The second round saves over the first one's file, so this covers replacing a file as well as
  // creating one.
  for (const WindowSettings& s :
       {WindowSettings{1600, 900, true}, WindowSettings{800, 600, false}}) {
    ASSERT_TRUE(s.Save(file));
    EXPECT_EQ(WindowSettings::Load(file), s);
  }
  // += appends to the file name without a separator, giving window.json.tmp beside the real file.
  // Nothing by that name may be left over after a successful Save.
  EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
  EXPECT_TRUE(log_.empty());
}

TEST_F(WindowSettingsFile, TheFileIsTheSameSmallJsonEarlierBuildsWrote) {
  const fs::path file = dir_ / "window.json";
  ASSERT_TRUE((WindowSettings{1600, 900, true}).Save(file));
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Compared byte for byte: two-space indent, keys in alphabetical order, a newline at the end.
  // Quality, volume and key hints are at their defaults here and so do not appear at all.
  EXPECT_EQ(text, "{\n  \"fullScreen\": true,\n  \"height\": 900,\n  \"width\": 1600\n}\n");
}

TEST_F(WindowSettingsFile, ADamagedFileIsIgnoredWithOneLogLine) {
  // Each of these costs the whole file, not just the bad key: no text, cut off, not an object, a
  // word for a number, a missing height, a number for a boolean, a negative width, a height too
  // large. Even where the width of 1600 is readable, Load returns plain defaults.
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
    // Cleared for each case, since the check below is for exactly one line from this Load alone.
    log_.clear();
    Write(file, text);
    EXPECT_EQ(WindowSettings::Load(file), WindowSettings{}) << text;
    ASSERT_EQ(log_.size(), 1u) << text;
    EXPECT_NE(log_[0].find(file.string()), std::string::npos) << log_[0];
  }
}

TEST_F(WindowSettingsFile, TheQualityIsKeptOnlyWhenChosenAndAnUnknownOneLeavesTheSizes) {
  using Q = WindowSettings::Quality;
  const fs::path file = dir_ / "window.json";
  // kAutomatic comes last on purpose of the check: by then the file holds a quality from the round
  // before, and saving the default has to leave the key out again.
  for (Q q : {Q::kHigh, Q::kLow, Q::kAutomatic}) {
    const WindowSettings s{1600, 900, false, q};
    ASSERT_TRUE(s.Save(file));
    EXPECT_EQ(WindowSettings::Load(file), s);
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.find("quality") != std::string::npos, q != Q::kAutomatic) << text;
  }
  EXPECT_TRUE(log_.empty());
  // An explicit "auto" is accepted quietly although Save leaves it out. An unknown word and a
  // value of the wrong type both fall back to kAutomatic with one line, while 1600 x 900 stands;
  // compare the damaged files above, where the sizes are lost too.
  struct Case {
    const char* text;
    Q want;
    size_t lines;
  } cases[] = {
      {R"({"width": 1600, "height": 900, "fullScreen": false, "quality": "auto"})", Q::kAutomatic,
       0},
      {R"({"width": 1600, "height": 900, "fullScreen": false, "quality": "low"})", Q::kLow, 0},
      {R"({"width": 1600, "height": 900, "fullScreen": false, "quality": "ultra"})", Q::kAutomatic,
       1},
      {R"({"width": 1600, "height": 900, "fullScreen": false, "quality": 2})", Q::kAutomatic, 1},
  };
  for (const Case& c : cases) {
    log_.clear();
    Write(file, c.text);
    EXPECT_EQ(WindowSettings::Load(file), (WindowSettings{1600, 900, false, c.want})) << c.text;
    ASSERT_EQ(log_.size(), c.lines) << c.text;
    if (c.lines) {
      EXPECT_NE(log_[0].find(file.string() + ": quality"), std::string::npos) << log_[0];
    }
  }
}

// The volume and the key hints shown come back as saved; like the quality, each is written only
// once it differs from the default, and a value of neither that cannot be used is one line
// naming the key, its default and the sizes standing.
TEST_F(WindowSettingsFile, TheVolumeAndKeyHintsComeBackAndABadOneFallsBackAlone) {
  const fs::path file = dir_ / "window.json";
  // Each row leaves at least one setting at its default and names it in absent. A volume of 0 is a
  // real setting, not an unset one: it differs from the default of 100, so it has to be written in
  // order to come back.
  struct Saved {
    int volume;
    std::vector<std::string> hints;
    const char* absent;  // a key the file should not hold
  } saved[] = {
      {100, {}, "volume"},
      {0, {}, "keyHints"},
      {70, {"gas", "hand-brake", "pause"}, "quality"},
      {100, {"horn"}, "volume"},
  };
  for (const Saved& c : saved) {
    WindowSettings s{1600, 900, true};
    s.volume = c.volume;
    s.keyHints = c.hints;
    ASSERT_TRUE(s.Save(file));
    EXPECT_EQ(WindowSettings::Load(file), s) << c.volume;
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
  }
  EXPECT_TRUE(log_.empty());

  // Kept without braces so that each case can add its own keys behind it, as in {"width": 1600,
  // ..., "volume": 40}.
  const std::string sizes = R"("width": 1600, "height": 900, "fullScreen": false)";
  // Volumes are whole numbers from 0 to 100: 101 and -1 lie just outside, and 0.5 is refused
  // rather than cut to 0. Key hints stand or fall as a list, so ["gas", 3] gives no hints, not
  // just "gas"; an empty hint or one with a space is refused too. The last case shows that bad
  // hints leave a good volume of 30 alone.
  struct Case {
    std::string extra;
    int volume;
    std::vector<std::string> hints;
    const char* line;  // what the one log line names, or null for none
  } cases[] = {
      {R"("volume": 40)", 40, {}, nullptr},
      {R"("volume": 0, "keyHints": [])", 0, {}, nullptr},
      {R"("volume": 101)", 100, {}, ": volume"},
      {R"("volume": -1)", 100, {}, ": volume"},
      {R"("volume": 0.5)", 100, {}, ": volume"},
      {R"("volume": "loud")", 100, {}, ": volume"},
      {R"("keyHints": ["gas", "horn"])", 100, {"gas", "horn"}, nullptr},
      {R"("keyHints": "gas")", 100, {}, ": keyHints"},
      {R"("keyHints": ["gas", 3])", 100, {}, ": keyHints"},
      {R"("keyHints": ["two words"])", 100, {}, ": keyHints"},
      {R"("keyHints": [""], "volume": 30)", 30, {}, ": keyHints"},
  };
  for (const Case& c : cases) {
    log_.clear();
    Write(file, "{" + sizes + ", " + c.extra + "}");
    // Starts from the default volume and no hints, so a refused value is expected to read exactly
    // like an absent one.
    WindowSettings want{1600, 900, false};
    want.volume = c.volume;
    want.keyHints = c.hints;
    EXPECT_EQ(WindowSettings::Load(file), want) << c.extra;
    ASSERT_EQ(log_.size(), c.line ? 1u : 0u) << c.extra;
    if (c.line) {
      EXPECT_NE(log_[0].find(file.string() + c.line), std::string::npos) << log_[0];
    }
  }
}

TEST_F(WindowSettingsFile, ADirectoryOrFifoInPlaceOfTheFileGivesTheDefaultWithOneLogLine) {
  fs::create_directories(dir_ / "folder" / "window.json");
  // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
  // does here. A Load that opened the path before looking at its type would hang the test instead
  // of failing it.
  ASSERT_EQ(::mkfifo((dir_ / "window.json").c_str(), 0600), 0);
  for (const fs::path& file : {dir_ / "folder" / "window.json", dir_ / "window.json"}) {
    log_.clear();
    EXPECT_EQ(WindowSettings::Load(file), WindowSettings{}) << file;
    ASSERT_EQ(log_.size(), 1u) << file;
    EXPECT_NE(log_[0].find(file.string() + ": not a regular file"), std::string::npos) << log_[0];
  }
}

TEST_F(WindowSettingsFile, TheFileLivesInTheProgramsConfigDirectoryNotWithTheProgress) {
  using Env = std::optional<std::string>;
  // nullopt stands for a variable that is not set. An empty config directory counts as unset, so
  // the second case falls through to .config under the home directory; with neither variable the
  // result is an empty path.
  struct Case {
    Env config, home;
    fs::path want;
  };
  const Case cases[] = {
      {"/cfg", "/home/player", "/cfg/rockhaul/window.json"},
      {"", "/home/player", "/home/player/.config/rockhaul/window.json"},
      {"cfg", "/home/player", "/home/player/.config/rockhaul/window.json"},  // relative: ignored
      {std::nullopt, std::nullopt, ""},                                      // nowhere to keep it
  };
  // Set for all the cases, and no expected path begins with /data: the directory for saved
  // progress must not influence where the settings go.
  rh::test::ScopedEnv data("XDG_DATA_HOME", "/data");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
    rh::test::ScopedEnv config("XDG_CONFIG_HOME", c.config), home("HOME", c.home);
    EXPECT_EQ(WindowSettings::DefaultFile("rockhaul"), c.want);
  }
}

// The window on SDL's offscreen driver, with events pushed into SDL's queue as the platform
// would: what comes out is the engine's own keys and pad controls.
class WindowEvents : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the tests can use window_ without
  // checking it for null.
  void SetUp() override {
    std::string error;
    window_ = rh::gl::Window::Open({.vsync = false}, error);
    if (!window_) GTEST_SKIP() << "no window: " << error;
  }
  // Runs one round of PollEvents and returns its events in the order they arrived. The tests
  // compare whole lists, so an extra event or a changed order fails as surely as a missing one.
  std::vector<rh::InputEvent> Poll() {
    std::vector<rh::InputEvent> got;
    EXPECT_TRUE(window_->PollEvents(pointer_, [&](const rh::InputEvent& e) { got.push_back(e); }));
    return got;
  }
  // Queues a hand-made key event addressed to this window. Only the keycode is filled in and the
  // scancode stays zero, so the tests hold only while the window looks keys up by keycode. A
  // failed assertion here leaves just this helper; the test itself goes on.
  void PushKey(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window_->id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  // The order of these members matters. The environment variables must be in place before SetUp
  // opens the window, because SDL reads them as it starts up. Destruction runs backwards: window_
  // goes first, while the engine, the variables and leaks_ are still there.
  rh::test::LeakCheckOff leaks_;
  rh::test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
  // An offscreen window never has the focus, without which SDL holds back the pad's changes.
  rh::test::ScopedEnv background_{"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"};
  rh::Engine engine_;
  // Built from engine_, so it has to be declared after it. One pointer serves all the polls of a
  // test.
  rh::UiPointer pointer_{engine_};
  std::unique_ptr<rh::gl::Window> window_;
};

using Events = std::vector<rh::InputEvent>;

TEST_F(WindowEvents, KeysComeOutAsTheEnginesKeysWithTheirRepeats) {
  using rh::Key;
  using rh::KeyEvent;
  // Return comes out as kEnter, and a repeat is passed on with its flag set rather than dropped.
  // Keys the engine has no name for give no event at all, and neither does the release of F11.
  struct Case {
    SDL_Keycode sym;
    bool down, repeat;
    Events want;
  } cases[] = {
      {SDLK_SPACE, true, false, {KeyEvent{Key::kSpace, true, false}}},
      {SDLK_SPACE, true, true, {KeyEvent{Key::kSpace, true, true}}},
      {SDLK_SPACE, false, false, {KeyEvent{Key::kSpace, false, false}}},
      {SDLK_UP, true, false, {KeyEvent{Key::kUp, true, false}}},
      {SDLK_w, true, false, {KeyEvent{Key::kW, true, false}}},
      {SDLK_h, false, false, {KeyEvent{Key::kH, false, false}}},
      {SDLK_7, true, false, {KeyEvent{Key::k7, true, false}}},
      {SDLK_ESCAPE, true, false, {KeyEvent{Key::kEscape, true, false}}},
      {SDLK_RETURN, true, false, {KeyEvent{Key::kEnter, true, false}}},
      {SDLK_F5, true, false, {}},  // none of ours
      {SDLK_F11, false, false, {}},
  };
  for (const Case& c : cases) {
    PushKey(c.sym, c.down, c.repeat);
    EXPECT_EQ(Poll(), c.want) << SDL_GetKeyName(c.sym) << (c.down ? " down" : " up");
  }
}

TEST_F(WindowEvents, F11IsTheWindowsOwnFullScreenSwitch) {
  ASSERT_FALSE(window_->fullScreen());
  PushKey(SDLK_F11, true);
  // The press is used up by the window: it switches the mode but is not handed on as an engine
  // event.
  EXPECT_EQ(Poll(), Events{});
  EXPECT_TRUE(window_->fullScreen());
  PushKey(SDLK_F11, true, /*repeat=*/true);  // held: no second switch
  PushKey(SDLK_F11, false);
  // Both queued events are handled in this one poll. If either the repeat or the release alone
  // switched the mode, the window would be back to windowed here.
  EXPECT_EQ(Poll(), Events{});
  EXPECT_TRUE(window_->fullScreen());
  PushKey(SDLK_F11, true);
  Poll();
  EXPECT_FALSE(window_->fullScreen());
}

// A virtual controller stands in for a real one; SDL lays it out as the common pad.
TEST_F(WindowEvents, ThePadReportsWhatChangedAndLetsGoOfAllWhenPulledOut) {
  using rh::PadAxis;
  using rh::PadAxisEvent;
  using rh::PadButton;
  using rh::PadButtonEvent;
  const int index = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The test needs a handle of its own to set the virtual buttons and axes. It stays valid after
  // the pad is detached and is closed at the very end.
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  // The pad is first met in this poll. Controls at rest are not reported, so later lists hold only
  // what the test has moved.
  EXPECT_EQ(Poll(), Events{}) << "found at rest";
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  // Buttons come before axes in the list. Full deflection, 32767, comes out as 1.
  EXPECT_EQ(Poll(), (Events{PadButtonEvent{PadButton::kA, true}, PadAxisEvent{PadAxis::kLeftX, 1},
                            PadAxisEvent{PadAxis::kRightTrigger, 1}}));
  EXPECT_EQ(Poll(), Events{}) << "held, not changed";
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);  // a touch past -1
  // The trigger is still fully pressed from before and so is missing from this list. Dividing
  // -32768 by 32767 would give about -1.00003, so the stick has to be held to -1.
  EXPECT_EQ(Poll(),
            (Events{PadButtonEvent{PadButton::kA, false}, PadButtonEvent{PadButton::kB, true},
                    PadAxisEvent{PadAxis::kLeftX, -1}}));
  SDL_JoystickDetachVirtual(index);
  // Detaching sends a release for what was still held: B, the stick at -1 and the trigger at 1. A
  // was let go earlier and gets no second release. Without these events the vehicle would keep
  // steering and accelerating with no pad there.
  EXPECT_EQ(Poll(), (Events{PadButtonEvent{PadButton::kB, false}, PadAxisEvent{PadAxis::kLeftX, 0},
                            PadAxisEvent{PadAxis::kRightTrigger, 0}}));
  SDL_JoystickClose(stick);
}

TEST(GamePad, SticksAndTriggersBecomeTheVehicleInput) {
  using rockhaul::vehicle::FromPad;
  using rockhaul::vehicle::InputState;
  using rockhaul::vehicle::Pad;
  struct Case {
    Pad pad;
    InputState want;
  };
  // The check after the loop fixes the dead zone at 0.15 of the travel: (0.575 - 0.15) / (1 -
  // 0.15) = 0.5. So 0.1 and 0.12 count as nothing, and full deflection still reaches 1. Gas and
  // brake share one throttle, gas minus brake, so both fully pressed cancel to 0.
  const Case cases[] = {
      {{}, {}},
      {{.steer = 0.1f}, {}},  // inside the dead zone
      {{.steer = -0.1f, .brake = 0.12f}, {}},
      {{.steer = 1.0f}, {.steer = 1.0f}},
      {{.steer = -1.0f}, {.steer = -1.0f}},
      {{.gas = 1.0f}, {.throttle = 1.0f}},
      {{.brake = 1.0f}, {.throttle = -1.0f}},  // brakes, then reverses
      {{.gas = 1.0f, .brake = 1.0f}, {}},
      {{.handBrake = true}, {.handBrake = true}},
      {{.horn = true}, {.horn = true}},
  };
  for (const Case& c : cases) {
    InputState got = FromPad(c.pad);
    EXPECT_FLOAT_EQ(got.steer, c.want.steer) << c.pad.steer;
    EXPECT_FLOAT_EQ(got.throttle, c.want.throttle) << c.pad.brake << " " << c.pad.gas;
    EXPECT_EQ(got.handBrake, c.want.handBrake);
    EXPECT_EQ(got.horn, c.want.horn);
  }
  // Half way past the dead zone is half the steer: the stick is stretched, not cut.
  EXPECT_NEAR(FromPad({.steer = 0.575f}).steer, 0.5f, 1e-5f);
}

TEST(GamePad, FeedsTheVehicleBesideTheKeyboard) {
  using namespace rockhaul::vehicle;
  // The input state is shared by the whole process, so it is cleared before the test and again at
  // its end; otherwise a key held here would carry over into other tests.
  ResetInput();
  SetInput(InputSource::kKeyboard, FromKeys({.forward = true}));
  // Each source has its own state, and setting one leaves the other alone. The throttle below
  // comes from the keyboard, the steer and the horn from the pad.
  SetInput(InputSource::kGamepad, FromPad({.steer = -1.0f, .horn = true}));
  InputState both = CombinedInput();
  EXPECT_FLOAT_EQ(both.throttle, 1.0f);
  EXPECT_FLOAT_EQ(both.steer, -1.0f);
  EXPECT_TRUE(both.horn);
  // SetInput replaces the source's whole state, so an empty one lets go of the stick and the horn
  // together.
  SetInput(InputSource::kGamepad, {});  // the pad pulled out
  EXPECT_FLOAT_EQ(CombinedInput().steer, 0.0f);
  ResetInput();
}

TEST(DeveloperRun, ScriptedClicksAndScreenshotsAreParsedOrRefused) {
  using rockhaul::ScriptedClick;
  std::vector<ScriptedClick> clicks;
  std::string error;
  // Spaces around the numbers and a semicolon after the last click are both allowed.
  ASSERT_TRUE(rockhaul::ParseClicks("640,400@860; 320 , 360@1160;", clicks, error)) << error;
  EXPECT_EQ(clicks, (std::vector<ScriptedClick>{{640, 400, 860}, {320, 360, 1160}}));
  // An empty script is valid and means no clicks. The vector still holds the two from above, so
  // this also checks that parsing replaces the old contents rather than adding to them.
  ASSERT_TRUE(rockhaul::ParseClicks("", clicks, error));
  EXPECT_TRUE(clicks.empty());
  // In turn: no frame, no y, letters, a negative frame, characters after the frame, a semicolon
  // inside a click, and a good click followed by a broken one. The last shows that a single bad
  // entry refuses the whole script.
  for (const char* bad : {"640,400", "640@3", "a,b@1", "1,2@-1", "1,2@3x", "1;2@3", "1,2@3;4"}) {
    // Emptied each time, so that a message left by the case before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(rockhaul::ParseClicks(bad, clicks, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  rockhaul::ScriptedShot shot;
  ASSERT_TRUE(rockhaul::ParseShot("/tmp/a@b.png@42", shot, error));
  EXPECT_EQ(shot.file, fs::path("/tmp/a@b.png"));
  EXPECT_EQ(shot.frame, 42);
  // Refused for having no frame, no file name, an empty frame and a negative frame.
  for (const char* bad : {"shot.png", "@5", "shot.png@", "shot.png@-2"})
    EXPECT_FALSE(rockhaul::ParseShot(bad, shot, error)) << bad;
}

}  // namespace
