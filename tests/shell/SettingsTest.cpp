// The settings screen as the game ships it: the control choice with its tick, and the sound
// toggle with the first-run rule.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "platform/vehicle/ControlMode.h"
#include "shell/Loading.h"
#include "testing/ScenarioExtensions.h"
#include "testing/ScenarioParser.h"
#include "testing/ScenarioRunner.h"

namespace rockhaul {

namespace {

// Where the tick sits, in its parent's coordinates, after Steer or Arrow is chosen; the two places
// differ only in x.
const glm::vec3 kSteerTick{198, -155, 0};
const glm::vec3 kArrowTick{555, -155, 0};

// Control mode and listener volume are process-wide: every test leaves them as it found them.
class SettingsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    vehicle::ResetControlMode();
    rh::Audio::SetListenerVolume(1.0f);
    // The sink writes into this fixture's logs, so TearDown must remove it before the fixture
    // goes.
    sink_ = rh::Log::AddSink([this](std::string_view line) { logs.emplace_back(line); });
  }
  void TearDown() override {
    rh::Log::RemoveSink(sink_);
    vehicle::ResetControlMode();
    rh::Audio::SetListenerVolume(1.0f);
  }

  rh::Store& prefs() { return game.engine().prefs(); }
  void Open() {
    ASSERT_TRUE(game.engine().LoadSceneNow("Settings"));
    // A frame of zero length runs the new scene once without moving time on.
    game.Frame(0);
  }
  rh::GameObject& Object(const char* name) {
    rh::GameObject* o = game.engine().Find(name);
    EXPECT_NE(o, nullptr) << name << " is not shown";
    return *o;
  }
  void Click(const char* name) {
    rh::Button* b = Object(name).GetComponent<rh::Button>();
    ASSERT_NE(b, nullptr) << name << " has no button";
    // The button is pressed directly, with no tap position involved. The frame that follows lets
    // the result take effect, such as the scene change BackButton asks for.
    b->Click();
    game.Frame(1.0 / 60);
  }
  glm::vec3 Tick() { return Object("tick").transform().localPosition; }
  // Which sound picture shows, checked against the saved state and the volume.
  void ExpectSound(bool on, const std::string& when) {
    // FindChild reaches the hidden picture too; Find returns null for a hidden object, which the
    // tests below use to tell what is shown.
    rh::GameObject* toggle = game.engine().Find("SoundToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->FindChild("SoundOn")->activeSelf(), on) << when;
    EXPECT_EQ(toggle->FindChild("SoundOff")->activeSelf(), !on) << when;
    EXPECT_EQ(rh::Audio::ListenerVolume(), on ? 1.0f : 0.0f) << when;
    EXPECT_EQ(prefs().GetString("Sound"), on ? "On" : "Off") << when;
  }
  int Count(const std::string& line) const {
    int n = 0;
    // Each comparison adds 0 or 1, so only whole lines equal to the text count.
    for (const std::string& l : logs) n += l == line;
    return n;
  }

  Game game;
  std::vector<std::string> logs;

 private:
  int sink_ = 0;
};

TEST_F(SettingsScreen, TickShowsTheModeInForceWhenTheScreenOpens) {
  struct Case {
    int mode;
    glm::vec3 tick;
  };
  // Gyroscope and joystick are never offered: the tick falls back to the touch buttons.
  const Case cases[] = {{0, kArrowTick}, {1, kArrowTick}, {2, kSteerTick}, {3, kArrowTick}};
  for (const Case& c : cases) {
    // The mode has to be set before the screen opens, because opening is what places the tick.
    vehicle::SetControlMode(c.mode);
    Open();
    EXPECT_EQ(Tick(), c.tick) << "mode " << c.mode;
    // With mode 3, for example, the tick stands at x 555 as for mode 0, yet the mode must still
    // read 3.
    EXPECT_EQ(vehicle::GetControlMode(), c.mode) << "opening the screen changes nothing";
  }
}

TEST_F(SettingsScreen, ChoicesMoveTheTickAndSetTheModeWithoutSavingIt) {
  // Starting from 2 makes the Steer click a repeat of the mode in force, which must still leave 2.
  for (int start = 0; start <= 3; ++start) {
    vehicle::SetControlMode(start);
    Open();
    // Taken after opening, since the first opening itself writes the sound keys; from here on, any
    // difference comes from the clicks.
    const auto saved = prefs().Dump();
    Click("Steer");
    EXPECT_EQ(Tick(), kSteerTick) << "from mode " << start;
    EXPECT_EQ(vehicle::GetControlMode(), 2) << "from mode " << start;
    Click("Arrow");
    EXPECT_EQ(Tick(), kArrowTick) << "from mode " << start;
    EXPECT_EQ(vehicle::GetControlMode(), 0) << "from mode " << start;
    EXPECT_EQ(prefs().Dump(), saved) << "the control mode is never saved";
  }
}

TEST_F(SettingsScreen, ChosenModeOutlivesTheSceneAndBackGoesToTheMenuThroughTheRelay) {
  Open();
  Click("Steer");
  Click("BackButton");
  // Back leaves the target's name in Levelname and loads the Loading scene, which is still active
  // one frame later.
  EXPECT_EQ(Loading::Levelname, "Menu");
  EXPECT_EQ(game.engine().activeSceneName(), "Loading");
  Open();
  EXPECT_EQ(Tick(), kSteerTick);
}

TEST_F(SettingsScreen, FirstToggleOnAFreshStoreForcesSoundOnOnce) {
  // Whatever "Sound" held, the first toggle ever created switches sound on.
  for (const char* before : {"", "Off"}) {
    // Each round needs a new game whose store has no OneTimeSoundCheck yet; the fixture's own game
    // stays idle here.
    Game fresh;
    rh::Store& store = fresh.engine().prefs();
    if (*before) store.SetString("Sound", before);
    // Starting from silence makes the later 1.0 proof that the toggle raised the volume, as SetUp
    // had left it at 1.0 already.
    rh::Audio::SetListenerVolume(0.0f);
    logs.clear();
    // No frame is run before the checks, so the forced switch must happen during the load itself.
    ASSERT_TRUE(fresh.engine().LoadSceneNow("Settings"));
    EXPECT_EQ(store.GetString("Sound"), "On") << before;
    EXPECT_EQ(store.GetInt("OneTimeSoundCheck"), 1) << before;
    EXPECT_EQ(rh::Audio::ListenerVolume(), 1.0f) << before;
    EXPECT_TRUE(fresh.engine().Find("SoundOn")) << before;
    EXPECT_FALSE(fresh.engine().Find("SoundOff")) << before;
    EXPECT_EQ(Count("SoundOn"), 1) << before;
  }

  // Later toggles only show what is saved.
  prefs().SetInt("OneTimeSoundCheck", 1);
  prefs().SetString("Sound", "Off");
  logs.clear();
  Open();
  ExpectSound(false, "opened with sound off after the first run");
  // The forced switch logs "SoundOn", so a count of 0 shows that it did not run again.
  EXPECT_EQ(Count("SoundOn"), 0);
}

TEST_F(SettingsScreen, ToggleTwiceReturnsToTheStartingState) {
  struct Case {
    const char* saved;
    bool on;  // how the saved text counts
  };
  // Any text but "On" counts as off.
  const Case cases[] = {{"On", true}, {"Off", false}, {"on", false}};
  for (const Case& c : cases) {
    // Marks the first run as done; otherwise opening would replace the saved text with "On" and
    // every case would start the same.
    prefs().SetInt("OneTimeSoundCheck", 1);
    prefs().SetString("Sound", c.saved);
    Open();
    EXPECT_EQ(game.engine().Find("SoundOn") != nullptr, c.on) << c.saved;
    EXPECT_EQ(rh::Audio::ListenerVolume(), c.on ? 1.0f : 0.0f) << c.saved;
    // Drops what opening logged, so the comparison below sees the press alone and demands exactly
    // one line.
    logs.clear();
    Click("SoundToggle");
    ExpectSound(!c.on, std::string("first press from ") + c.saved);
    EXPECT_EQ(logs, std::vector<std::string>{c.on ? "Off" : "On"}) << c.saved;
    Click("SoundToggle");
    // What returns is the state, not the text: from "on", which counts as off, the first press
    // saves "On" and the second "Off".
    ExpectSound(c.on, std::string("second press from ") + c.saved);
  }
}

TEST_F(SettingsScreen, VolumeSetByTheToggleStaysAcrossScenes) {
  prefs().SetInt("OneTimeSoundCheck", 1);
  prefs().SetString("Sound", "On");
  Open();
  Click("SoundToggle");
  ASSERT_TRUE(game.engine().LoadSceneNow("Loading"));
  game.Frame(1.0 / 60);
  // The volume belongs to the process, not the scene, so the 0 set in Settings must still hold
  // once Loading has run a frame.
  EXPECT_EQ(rh::Audio::ListenerVolume(), 0.0f);
}

// The scenario commands for the control mode, against the real settings screen.
int RunScenario(const std::string& text, std::string& message) {
  rh::Log::SetEcho(false);
  ParsedScenario parsed = ParseScenario(text, "settings.scn");
  if (!parsed.ok()) {
    message = parsed.error;
    // A status of its own for text that does not parse, apart from the 0 of a pass and the 1 of a
    // failed expectation.
    return 2;
  }
  ScenarioExtensions extensions;
  RegisterVehicleScenarioExtensions(extensions);
  Game game;
  std::ostringstream trace, errors;
  ScenarioSettings settings;
  // The settings hold plain pointers to the extensions and both streams, so these are declared
  // first and outlive the runner.
  settings.extensions = &extensions;
  settings.trace = &trace;
  settings.errors = &errors;
  ScenarioRunner runner(game, "settings.scn", settings);
  int status = runner.Run(parsed.commands);
  message = runner.message();
  return status;
}

TEST_F(SettingsScreen, ScenarioCommandsSetAndCheckTheControlMode) {
  std::string message;
  // Mode 3 survives the opening while the tick falls back to Arrow's place at x 555; the click on
  // Steer then turns the mode to 2.
  EXPECT_EQ(RunScenario("control-mode 3\n"
                        "load Settings\n"
                        "frames 1\n"
                        "expect control-mode 3\n"
                        "expect position @tick 555 -155 0 local\n"
                        "click @Steer\n"
                        "frames 1\n"
                        "expect control-mode 2\n",
                        message),
            0)
      << message;

  EXPECT_EQ(RunScenario("control-mode 1\nexpect control-mode 0\n", message), 1);
  EXPECT_NE(message.find("settings.scn:2:"), std::string::npos) << message;
  EXPECT_NE(message.find("control mode 0"), std::string::npos) << message;
  EXPECT_NE(message.find("control mode 1"), std::string::npos) << message;
}

}  // namespace
}  // namespace rockhaul
