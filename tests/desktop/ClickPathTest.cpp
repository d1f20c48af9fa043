// The real binary driven by scripted clicks through SDL's own event queue, from the menu into a
// level, with screenshots along the way whose pixels are checked. With ROCKHAUL_KEEP_SCREENS
// set to a directory, the screenshots are kept there (docs/screens is made this way).
#include <cstdlib>

#include "WindowedRun.h"
#include "engine/store/Store.h"
#include "shell/PrefKeys.h"

namespace {

using namespace rockhaul_render_test;
namespace fs = std::filesystem;

// Canvas (x, y) is at pixel (640 + x * 2/3, 360 - y * 2/3) in the 1280 x 720 window.
constexpr Rgb kButtonOrange{242, 158, 26};

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Pixels in the box brighter than `level` on every channel (white text).
long Bright(const Shot& s, int x0, int y0, int x1, int y1, int level) {
  long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgb p = s.At(x, y);
      if (p.r > level && p.g > level && p.b > level) ++n;
    }
  return n;
}

double Luma(const Shot& s, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgb p = s.At(x, y);
      sum += 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
    }
  return sum / ((x1 - x0) * (y1 - y0));
}

class ClickPath : public Screenshot {
 protected:
  // Loads a screenshot of the run, keeping a copy when asked to.
  Shot Load(const std::string& name) {
    Shot shot;
    const fs::path png = dir_ / (name + ".png");
    EXPECT_TRUE(shot.Load(png)) << name;
    if (const char* keep = std::getenv("ROCKHAUL_KEEP_SCREENS"); keep && *keep) {
      std::error_code ec;
      fs::create_directories(keep, ec);
      fs::copy_file(png, fs::path(keep) / png.filename(), fs::copy_options::overwrite_existing, ec);
    }
    return shot;
  }
  std::string ShotAt(const std::string& name, int frame) {
    return (dir_ / (name + ".png")).string() + "@" + std::to_string(frame);
  }
};

// The menu's PLAY button pops in after the opening explosions (about 13 s of the boot); a click
// on it leads through the loading screen to the level selection, whose first level is open on
// a fresh install; a click on that starts level 1 with its countdown running.
TEST_F(ClickPath, FromTheMenuThroughTheLevelSelectionIntoLevelOne) {
  int status = Run({"--data-dir", (dir_ / "data").string(), "--frames", "1420", "--clicks",
                    "640,400@860; 320,360@1160", "--shot", ShotAt("menu", 850), "--shot",
                    ShotAt("selection", 1150), "--shot", ShotAt("level1", 1300), "--shot",
                    ShotAt("level1-later", 1410)});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status, 0) << errors_;

  Shot menu = Load("menu");
  ASSERT_EQ(menu.width(), 1280);
  ASSERT_EQ(menu.height(), 720);
  // PLAY at canvas (0, -60), 460 x 170: orange away from its label, the sky above it (below
  // it lies the quarry behind the menu).
  EXPECT_TRUE(Near(menu.At(505, 355), kButtonOrange, 12)) << "PLAY button";
  EXPECT_TRUE(Near(menu.At(775, 445), kButtonOrange, 12)) << "PLAY button";
  Rgb sky = menu.At(640, 280);
  EXPECT_GT(sky.b, sky.r + 30) << "the sky above the button";
  long label = 0;
  for (int y = 375; y < 425; ++y)
    for (int x = 560; x < 720; ++x) label += menu.At(x, y).r < 60 ? 1 : 0;
  EXPECT_GT(label, 800) << "the dark PLAY label";

  Shot selection = Load("selection");
  // Level 1's open button at canvas (-480, 0), 360 x 360; the dark page behind it.
  EXPECT_TRUE(Near(selection.At(215, 255), kButtonOrange, 12)) << "level 1 button";
  EXPECT_LT(Luma(selection, 560, 160, 720, 200), 60) << "the level page, not the menu's sky";
  EXPECT_LT(Luma(selection, 530, 250, 540, 260), Luma(selection, 210, 250, 220, 260) - 60)
      << "level 2 is locked, so darker than level 1";

  // In level 1: the pause button top left, and the countdown's white digits changing.
  Shot level = Load("level1"), later = Load("level1-later");
  EXPECT_TRUE(Near(level.At(36, 16), kButtonOrange, 12)) << "pause button";
  long digits = Bright(level, 550, 15, 730, 65, 200);
  EXPECT_GT(digits, 400) << "countdown text";
  bool changed = false;
  for (int y = 15; y < 65 && !changed; ++y)
    for (int x = 550; x < 730 && !changed; ++x) {
      Rgb a = level.At(x, y), b = later.At(x, y);
      changed = a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_TRUE(changed) << "the countdown runs";
}

// The free gift opens over the menu as a modal pop-up: it veils the PLAY button, a click on the
// GARAGE button behind it does nothing, and its CLOSE works, giving the menu back as it was.
TEST_F(ClickPath, TheFreeGiftPopUpVeilsTheMenuAndTakesItsClicks) {
  int status = Run({"--data-dir", (dir_ / "data").string(), "--frames", "1060", "--clicks",
                    "133,480@870; 1146,266@930; 753,526@990", "--shot", ShotAt("gift-open", 980),
                    "--shot", ShotAt("gift-closed", 1050)});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status, 0) << errors_;

  Shot open = Load("gift-open"), closed = Load("gift-closed");
  // The pop-up's CLOSE at canvas (170, -250) in full colour; PLAY's corner beside the panel
  // veiled to well under half its brightness.
  EXPECT_TRUE(Near(open.At(700, 540), kButtonOrange, 12)) << "CLOSE";
  EXPECT_LT(Luma(open, 490, 345, 500, 355), 0.5 * Luma(closed, 490, 345, 500, 355))
      << "PLAY under the veil";
  // Closed, and no garage opened behind it: the menu's PLAY and sky are back.
  EXPECT_TRUE(Near(closed.At(495, 350), kButtonOrange, 12)) << "PLAY";
  Rgb sky = closed.At(640, 280);
  EXPECT_GT(sky.b, sky.r + 30) << "the menu's sky, not the garage";
}

// Pixels of the box that differ between the two shots.
long Changed(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1) {
  long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgb p = a.At(x, y), q = b.At(x, y);
      n += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  return n;
}

// A click in the menu's intro, on the timed reward's button, only ends the intro: PLAY is up at
// once and the reward is not claimed; the next click on PLAY plays.
TEST_F(ClickPath, AClickDuringTheMenuIntroShowsPlayAtOnceAndPressesNothingElse) {
  int status = Run({"--data-dir", (dir_ / "data").string(), "--scene", "Menu", "--frames", "130",
                    "--clicks", "133,360@20; 640,400@40", "--shot", ShotAt("intro", 15), "--shot",
                    ShotAt("skipped", 30), "--shot", ShotAt("selection", 125)});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status, 0) << errors_;
  Shot intro = Load("intro"), skipped = Load("skipped"), selection = Load("selection");
  EXPECT_FALSE(Near(intro.At(505, 355), kButtonOrange, 12)) << "PLAY not yet up";
  EXPECT_TRUE(Near(skipped.At(505, 355), kButtonOrange, 12)) << "PLAY up at once";
  EXPECT_TRUE(Near(selection.At(215, 255), kButtonOrange, 12)) << "level selection";
  rh::Store store(dir_ / "data");
  EXPECT_FALSE(store.HasKey(rockhaul::keys::kRewardTotal)) << "the reward was claimed";
}

// Under an advertisement card the countdown stands still; once the card is closed with its X it
// runs on.
TEST_F(ClickPath, ALevelsCountdownStandsStillUnderAnAdvertisement) {
  int status = Run({"--data-dir", (dir_ / "data").string(), "--scene", "GameScene", "--show-ad",
                    "interstitial", "--frames", "400", "--clicks", "986,206@300", "--shot",
                    ShotAt("card", 60), "--shot", ShotAt("card-later", 290), "--shot",
                    ShotAt("closed", 310), "--shot", ShotAt("closed-later", 395)});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status, 0) << errors_;
  Shot card = Load("card"), cardLater = Load("card-later");
  Shot closed = Load("closed"), closedLater = Load("closed-later");
  EXPECT_EQ(Changed(card, cardLater, 550, 15, 730, 65), 0) << "the countdown under the card";
  EXPECT_GT(Bright(closed, 550, 15, 730, 65, 200), 400) << "countdown text, card closed";
  EXPECT_GT(Changed(closed, closedLater, 550, 15, 730, 65), 0) << "the countdown runs again";
}

// Level 7 straight from a saved game: its help card, closed with OK, then the drive in play;
// the pause button stops it behind the pause page (an interstitial shows over it first and is
// closed with its X).
TEST_F(ClickPath, LevelSevenInPlayAndItsPausePage) {
  {
    rh::Store store(dir_ / "data");
    store.SetInt(rockhaul::keys::kCurrentLevel, 7);
    store.SetInt(rockhaul::keys::kTotalLevelsUnlocked, 7);
    store.Flush();
  }
  int status =
      Run({"--data-dir", (dir_ / "data").string(), "--scene", "GameScene", "--frames", "420",
           "--clicks", "640,480@100; 66,46@300; 986,206@360", "--shot", ShotAt("level7-help", 90),
           "--shot", ShotAt("level7", 290), "--shot", ShotAt("pause", 410)});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status, 0) << errors_;

  Shot help = Load("level7-help"), play = Load("level7"), pause = Load("pause");
  EXPECT_TRUE(Near(help.At(570, 455), kButtonOrange, 12)) << "the help card's OK";
  EXPECT_FALSE(Near(play.At(570, 455), kButtonOrange, 30)) << "OK closed the card";
  // The sky over the site, pale blue above the horizon (beside the speedometer under the
  // countdown).
  Rgb sky = play.At(800, 90);
  EXPECT_GT(sky.b, sky.r + 20) << "sky";
  EXPECT_GT(Bright(play, 550, 15, 730, 65, 200), 400) << "countdown text";
  // The pause page dims the whole game and writes PAUSED over it.
  EXPECT_LT(Luma(pause, 760, 80, 840, 100), Luma(play, 760, 80, 840, 100) * 0.6) << "dimmed";
  EXPECT_FALSE(Near(pause.At(986, 206), Rgb{208, 64, 48}, 40)) << "the advertisement closed";
}

// The end-of-level screens, as the game loads them.
TEST_F(ClickPath, TheCompleteAndFailScreens) {
  struct Case {
    const char* scene;
    const char* file;
    Rgb banner;  // the heading's panel at canvas (0, 400)
  };
  const Case cases[] = {
      {"LevelComplete", "complete", kButtonOrange},
      {"LevelFail", "fail", {205, 53, 38}},
  };
  for (const Case& c : cases) {
    int status = Run({"--data-dir", (dir_ / "data").string(), "--scene", c.scene, "--frames", "200",
                      "--shot", ShotAt(c.file, 199)});
    if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
    ASSERT_EQ(status, 0) << c.scene << ": " << errors_;
    Shot shot = Load(c.file);
    EXPECT_TRUE(Near(shot.At(330, 60), c.banner, 20)) << c.scene;
    EXPECT_LT(Luma(shot, 240, 300, 260, 320), 60) << c.scene << ": the dark panel";
  }
}

}  // namespace
