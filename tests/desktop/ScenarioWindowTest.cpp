// Scenarios played by the real binary in a window (SDL's offscreen driver): frame for frame the
// run of the headless game, with keys and clicks through the window's own input, and pictures
// taken where the file asks for them.
#include "WindowedRun.h"

namespace {

using namespace rockhaul_render_test;
namespace fs = std::filesystem;

const std::string kScenarios = std::string(ROCKHAUL_TEST_DIR) + "/scenarios/";

struct Case {
  const char* name;
  std::string text;
  const char* scenes;  // under scenarios/, or null
  int status;
};

class ScenarioWindow : public Screenshot {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }

  // Each case run headless, then in the window: the same trace (with the state hash at the
  // end), the same errors and the same exit status.
  void ExpectTheSameBothWays(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      ASSERT_FALSE(c.text.empty()) << c.name;
      const std::string file = Write("run.scn", c.text + "\nprint hash\n");
      std::vector<std::string> args = {"--script", file};
      if (c.scenes) args.insert(args.end(), {"--scenes", kScenarios + c.scenes});
      args.insert(args.begin(), "--headless");
      ASSERT_EQ(Run(args), c.status) << c.name << ": " << errors_;
      const std::string headless = output_, headlessErrors = errors_;
      args.erase(args.begin());
      int status = Run(args);
      if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
      EXPECT_EQ(status, c.status) << c.name << ": " << errors_;
      EXPECT_EQ(output_, headless) << c.name;
      EXPECT_EQ(errors_, headlessErrors) << c.name;
      if (c.status == 0) {
        EXPECT_NE(output_.find("] hash "), std::string::npos) << c.name << ": " << output_;
      }
    }
  }
};

// Clicks on the menus and the level strip, a slider, a failed expectation and a file naming a
// scene that does not exist.
TEST_F(ScenarioWindow, MenusTraceWhatTheHeadlessRunTraces) {
  ExpectTheSameBothWays({
      {"garage", Slurp(kScenarios + "menu/garage.scn"), nullptr, 0},
      {"level strip", Slurp(kScenarios + "selection/levels-paging.scn"), nullptr, 0},
      {"sound slider", Slurp(kScenarios + "settings/sound.scn"), nullptr, 0},
      {"failing",
       "boot\nuntil scene Menu max 2\nclick @GarageButton\nframes 1\nexpect timescale 7\n", nullptr,
       1},
      {"unknown scene", "boot\nload Nowhere\n", nullptr, 2},
  });
}

// Keys that press shown buttons in levels, and fingers holding the driving controls.
TEST_F(ScenarioWindow, LevelsTraceWhatTheHeadlessRunTraces) {
  ExpectTheSameBothWays({
      {"keys", Slurp(kScenarios + "missions/keys-press-shown-buttons.scn"), "missions/scenes", 0},
      {"fingers", Slurp(kScenarios + "driving/touch-second-finger.scn"), nullptr, 0},
  });
}

// The menu, then a level a few seconds in with its help closed, then the level paused by its key:
// each picture is of its own moment, the last one taken from the state the run ends on.
TEST_F(ScenarioWindow, TakesEachPictureAtItsMoment) {
  const fs::path menu = dir_ / "menu.png", level = dir_ / "level.png", paused = dir_ / "paused.png";
  const std::string file =
      Write("shots.scn",
            "boot\nuntil scene Menu max 2\nwait 1\nscreenshot " + menu.string() +
                "\nframes 1\nset int CurrentLevel 6\n"
                "load GameScene\nwait 3\nclick @Canvas/Help6/OkButton\nwait 0.5\nscreenshot " +
                level.string() +
                "\nframes 1\nkey Escape down\nframes 1\n"
                "key Escape up\nscreenshot " +
                paused.string() + "\n");
  int status = Run({"--script", file});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status, 0) << errors_;
  EXPECT_NE(output_.find("] screenshot " + menu.string() + "\n"), std::string::npos) << output_;

  Shot m, l, p;
  ASSERT_TRUE(m.Load(menu));
  ASSERT_TRUE(l.Load(level));
  ASSERT_TRUE(p.Load(paused));
  for (const Shot* s : {&m, &l, &p}) {
    EXPECT_EQ(s->width(), 1280);
    EXPECT_EQ(s->height(), 720);
  }
  // The menu's sky in the middle; the level's orange pause button at the top left, and the
  // word of the pause page in orange over the level's middle only once paused.
  Rgb sky = m.At(640, 360);
  EXPECT_GT(sky.b, sky.r + 40) << "menu sky";
  Rgb button = l.At(40, 30);
  EXPECT_GT(button.r, 180) << "pause button";
  EXPECT_LT(button.b, 80) << "pause button";
  auto orangeInTitle = [](const Shot& s) {
    int count = 0;
    for (int y = 110; y < 170; ++y)
      for (int x = 500; x < 780; ++x) {
        Rgb c = s.At(x, y);
        count += c.r > 200 && c.g > 120 && c.g < 190 && c.b < 80;
      }
    return count;
  };
  EXPECT_LT(orangeInTitle(l), 100) << "not paused yet";
  EXPECT_GT(orangeInTitle(p), 1000) << "the pause page's title";
}

TEST_F(ScenarioWindow, APictureThatCannotBeWrittenEndsTheRunNamingItsLine) {
  const std::string file =
      Write("bad.scn", "boot\nframes 1\nscreenshot " + (dir_ / "no" / "such" / "x.png").string() +
                           "\nframes 2\nexpect scene Menu\n");
  int status = Run({"--script", file});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  EXPECT_EQ(status, 2) << errors_;
  EXPECT_NE(errors_.find(file + ":3: cannot write the screenshot "), std::string::npos) << errors_;
}

}  // namespace
