// The real binary in a window on SDL's offscreen driver (Mesa renders without a display),
// saving a screenshot of a scene made for it, whose pixels are then checked.
#include <cmath>
#include <glm/glm.hpp>

#include "WindowedRun.h"

namespace {

using namespace rockhaul_render_test;
namespace fs = std::filesystem;

// The check scene seen from its camera in a 1280 x 720 window: canvas point (x, y) is at
// pixel (640 + x * 2/3, 360 - y * 2/3).
TEST_F(Screenshot, DrawsTheMeshesFromTheCameraAndTheCanvasOverThem) {
  const fs::path png = dir_ / "shot.png";
  int status = Run({"--data-dir", (dir_ / "data").string(), "--scenes",
                    std::string(ROCKHAUL_TEST_DIR) + "/desktop/scenes", "--scene", "RenderCheck",
                    "--frames", "2", "--screenshot", png.string()});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status, 0) << errors_;
  Shot shot;
  ASSERT_TRUE(shot.Load(png));
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_EQ(shot.height(), 720);

  // Meshes: x grows to the right as seen from a camera looking along +z; the box at x = -3
  // is left of the middle, the sphere at x = +3 right of it, the cylinder in between in front
  // of nothing that is switched off.
  Rgb box = shot.At(453, 360), sphere = shot.At(827, 360), cylinder = shot.At(640, 360);
  EXPECT_GT(box.r, 2 * box.g + 20) << "box";
  EXPECT_GT(box.r, 2 * box.b + 20) << "box";
  EXPECT_GT(sphere.b, 2 * sphere.r + 20) << "sphere";
  EXPECT_GT(cylinder.g, 2 * cylinder.r + 20) << "cylinder, not the hidden white box";
  Rgb sky = shot.At(640, 8);
  EXPECT_GT(sky.b, sky.r + 40) << "sky in the camera's blue";

  // UI: the switched-off cyan image under the magenta one is not drawn; the half-filled bar
  // is white on its left half only.
  Rgb corner = shot.At(133, 67);
  EXPECT_GT(corner.r, 245);
  EXPECT_LT(corner.g, 10);
  EXPECT_GT(corner.b, 245);
  Rgb filled = shot.At(1113, 67), empty = shot.At(1180, 67);
  EXPECT_GT(filled.r + filled.g + filled.b, 3 * 245);
  EXPECT_LT(empty.r, 200) << "the unfilled half shows what is behind it";
  Rgb knob = shot.At(540, 527);  // a quarter along the slider
  EXPECT_GT(knob.r + knob.g + knob.b, 3 * 240);

  // The text: yellow on the black panel, centred on its object.
  long count = 0;
  double sumX = 0, sumY = 0;
  for (int y = 590; y < 665; ++y) {
    for (int x = 380; x < 900; ++x) {
      Rgb p = shot.At(x, y);
      if (p.r > 200 && p.g > 200 && p.b < 80) {
        ++count;
        sumX += x;
        sumY += y;
      }
    }
  }
  ASSERT_GT(count, 1500) << "text pixels";
  EXPECT_NEAR(sumX / static_cast<double>(count), 640.0, 15.0);
  EXPECT_NEAR(sumY / static_cast<double>(count), 626.7, 12.0);
  Rgb panel = shot.At(390, 600);
  EXPECT_LT(panel.r + panel.g + panel.b, 30) << "panel behind the text";
}

// An image given the star shape: its five points are filled, and what lies between them, still
// inside the image's square, shows the black ground behind it.
TEST_F(Screenshot, AStarShapedImageShowsItsFivePoints) {
  const fs::path png = dir_ / "shot.png";
  int status = Run({"--data-dir", (dir_ / "data").string(), "--scenes",
                    std::string(ROCKHAUL_TEST_DIR) + "/desktop/scenes", "--scene", "IconCheck",
                    "--frames", "2", "--screenshot", png.string()});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status, 0) << errors_;
  Shot shot;
  ASSERT_TRUE(shot.Load(png));
  // The star: 600 canvas units at (-500, 150), its first point straight up; 0.4 of its size out
  // from the centre is well inside a point and well outside the notch between two.
  const glm::vec2 centre(-500.0f, 150.0f);
  const float out = 0.4f * 600.0f;
  auto pixel = [&](float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 p = centre + out * glm::vec2(std::cos(a), std::sin(a));
    return shot.At(static_cast<int>(std::lround(640.0f + p.x * 2.0f / 3.0f)),
                   static_cast<int>(std::lround(360.0f - p.y * 2.0f / 3.0f)));
  };
  for (int k = 0; k < 5; ++k) {
    const float tip = 90.0f + 72.0f * static_cast<float>(k);
    Rgb in = pixel(tip), between = pixel(tip + 36.0f);
    EXPECT_GT(in.r + in.g + in.b, 3 * 240) << "point " << k;
    EXPECT_LT(between.r + between.g + between.b, 30) << "between points " << k << " and " << k + 1;
  }
}

TEST_F(Screenshot, AnUnknownSceneIsRefusedWithoutAScreenshot) {
  const fs::path png = dir_ / "shot.png";
  int status = Run({"--data-dir", (dir_ / "data").string(), "--scene", "NoSuchScene", "--frames",
                    "1", "--screenshot", png.string()});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  EXPECT_EQ(status, 2);
  EXPECT_NE(errors_.find("NoSuchScene"), std::string::npos) << errors_;
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(Screenshot, AFailedWriteExitsWithOneAndSaysSo) {
  // The device takes the open and refuses the write, as a full disk does.
  int status =
      Run({"--data-dir", (dir_ / "data").string(), "--frames", "2", "--screenshot", "/dev/full"});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  EXPECT_EQ(status, 1);
  EXPECT_NE(errors_.find("cannot write the screenshot /dev/full"), std::string::npos) << errors_;
}

TEST_F(Screenshot, ASceneThatDoesNotLoadShowsAnErrorScreenAndEndsTheRunWithOne) {
  fs::create_directories(dir_ / "scenes");
  std::ofstream(dir_ / "scenes" / "Menu.json") << R"({"objects": [{"name": "A", "oops": 1}]})";
  const fs::path png = dir_ / "error.png";
  // The start-up scene hands over to the menu within a few seconds.
  int status = Run({"--data-dir", (dir_ / "data").string(), "--scenes", (dir_ / "scenes").string(),
                    "--frames", "900", "--screenshot", png.string()});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  EXPECT_EQ(status, 1);
  EXPECT_NE(errors_.find((dir_ / "scenes" / "Menu.json").string() + ": A: unknown key 'oops'"),
            std::string::npos)
      << errors_;
  // The error screen, not the splash: its dark red ground with its bar across the top.
  Shot shot;
  ASSERT_TRUE(shot.Load(png));
  Rgb ground = shot.At(20, shot.height() / 2);
  EXPECT_NEAR(ground.r, 20, 6);
  EXPECT_NEAR(ground.g, 13, 6);
  EXPECT_NEAR(ground.b, 13, 6);
  Rgb bar = shot.At(shot.width() / 2, shot.height() * 3 / 20);
  EXPECT_GT(bar.r, 150);
  EXPECT_LT(bar.g, 90);
}

}  // namespace

// A truck driving away with the camera riding beside its front wheel: between two frames the
// wheel stays put on the screen, and only its rolling can move the spokes.
TEST_F(Screenshot, ADrivingTrucksWheelShowsItsSpokesTurned) {
  const fs::path first = dir_ / "first.png", second = dir_ / "second.png";
  const fs::path script = dir_ / "roll.scn";
  std::ofstream(script) << "load WheelCheck\nwait 0.5\ndrive 1 0\nwait 1.5\nscreenshot "
                        << first.string() << "\nframes 2\nscreenshot " << second.string()
                        << "\nframes 1\n";
  int status =
      Run({"--data-dir", (dir_ / "data").string(), "--scenes",
           std::string(ROCKHAUL_TEST_DIR) + "/desktop/scenes", "--script", script.string()});
  if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status, 0) << errors_ << output_;
  Shot a, b;
  ASSERT_TRUE(a.Load(first));
  ASSERT_TRUE(b.Load(second));
  // The wheel fills the middle of the window; count the pixels there that changed clearly.
  int changed = 0, silver = 0;
  for (int y = 280; y < 440; ++y) {
    for (int x = 560; x < 720; ++x) {
      Rgb p = a.At(x, y), q = b.At(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90) ++changed;
      if (p.r > 90 && p.g > 90 && p.b > 90 && p.b - p.r < 40) ++silver;
    }
  }
  EXPECT_GT(silver, 800) << "the rim's spokes are in sight";
  EXPECT_GT(changed, 600) << "the spokes moved between the frames";
}
