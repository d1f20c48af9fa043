// The developer overlay (F1, or --dev-overlay from the start) in the real binary on SDL's
// offscreen driver: drawn over the game in its two windows, leaving the frame between them as
// the game drew it, and keeping the clicks made on it from the game's buttons below.
#include <cstdlib>

#include "WindowedRun.h"

namespace {

using namespace rockhaul_render_test;
namespace fs = std::filesystem;

struct Area {
  const char* name;
  int x0, y0, x1, y1;
};

// In a 1280 x 720 window the scene tree and inspector take the left 420 units below an 8-unit
// margin, the engine panel the right 360 units and the upper 60 % of the height.
constexpr Area kSceneWindow{"scene window", 20, 20, 410, 700};
constexpr Area kEngineWindow{"engine window", 925, 20, 1260, 430};
constexpr Area kMiddle{"middle", 440, 0, 900, 720};
constexpr Area kLowerRight{"lower right", 925, 460, 1280, 720};

// Pixels of `area` that differ between the two shots.
double ChangedShare(const Shot& a, const Shot& b, const Area& area) {
  long changed = 0, all = 0;
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      Rgb p = a.At(x, y), q = b.At(x, y);
      changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12;
      ++all;
    }
  }
  return static_cast<double>(changed) / static_cast<double>(all);
}

class DevOverlayShot : public Screenshot {
 protected:
  // The menu after 120 frames on fresh saved progress; false when there is no GL here.
  bool Take(const std::string& name, bool overlay, const std::string& clicks, Shot& shot) {
    const fs::path png = dir_ / (name + ".png");
    std::vector<std::string> args = {
        "--data-dir", (dir_ / name).string(), "--scene",   "Menu", "--frames",
        "120",        "--screenshot",         png.string()};
    if (overlay) args.push_back("--dev-overlay");
    if (!clicks.empty()) args.insert(args.end(), {"--clicks", clicks});
    int status = Run(args);
    if (status == kNoDisplay) return false;
    EXPECT_EQ(status, 0) << errors_;
    EXPECT_TRUE(shot.Load(png)) << name;
    EXPECT_EQ(shot.width(), 1280);
    EXPECT_EQ(shot.height(), 720);
    return true;
  }
};

TEST_F(DevOverlayShot, CoversItsWindowsOverTheGameUiAndLeavesTheFrameBetweenThem) {
  Shot plain, open;
  if (!Take("plain", false, "", plain) || !Take("open", true, "", open))
    GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_FALSE(HasFailure());
  // Nearly every pixel: the windows are drawn over the game's buttons, not under them.
  for (const Area& area : {kSceneWindow, kEngineWindow})
    EXPECT_GT(ChangedShare(plain, open, area), 0.98) << area.name;
  // The overlay restores the GL state it used and does not move the game on.
  for (const Area& area : {kMiddle, kLowerRight})
    EXPECT_LT(ChangedShare(plain, open, area), 0.001) << area.name;
}

TEST_F(DevOverlayShot, KeepsAClickOnItsWindowFromTheGameButtonBelow) {
  // The daily-reward button lies under the scene window; on its own it opens a panel in the
  // middle of the screen. The first press only hurries the menu's intro along.
  const std::string click = "133,266@30; 133,266@60";
  Shot clicked, open, openClicked;
  if (!Take("clicked", false, click, clicked) || !Take("open", true, "", open) ||
      !Take("open-clicked", true, click, openClicked))
    GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_FALSE(HasFailure());
  ASSERT_GT(ChangedShare(clicked, open, kMiddle), 0.3) << "the click opens the panel";
  EXPECT_LT(ChangedShare(openClicked, open, kMiddle), 0.001) << "the overlay kept the click";
}

}  // namespace
