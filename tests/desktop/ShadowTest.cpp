// The sun's shadow, seen from straight above a truck-sized box on open ground: the real binary
// in a window on SDL's offscreen driver, its screenshot read back.
#include <algorithm>

#include "WindowedRun.h"

namespace {

using namespace rockhaul_render_test;
namespace fs = std::filesystem;

class Shadows : public Screenshot {
 protected:
  // Writes a scene with the box casting shadows or not, runs it, and loads its screenshot.
  void Shoot(bool castShadows, const std::vector<std::string>& extra = {}, int yaw = 0) {
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes" / "ShadowCheck.json") << R"({"objects": [
      {"name": "Camera", "position": [0, 24, 0], "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Ground", "components": [{"type": "MeshRenderer", "shape": "plane",
       "size": [200, 1, 200], "colour": [0.4, 0.37, 0.3, 1]}]},
      {"name": "Truck", "position": [0, 1.6, 0], "rotation": [0, )"
                                                        << yaw << R"(, 0],
       "components": [{"type": "MeshRenderer",
       "shape": "box", "size": [2.5, 2.2, 6], "colour": [0.9, 0.7, 0.1, 1],
       "castShadows": )" << (castShadows ? "true" : "false")
                                                        << "}]}]}";
    const fs::path png = dir_ / "shot.png";
    std::vector<std::string> args = {"--data-dir",   (dir_ / "data").string(),
                                     "--scenes",     (dir_ / "scenes").string(),
                                     "--scene",      "ShadowCheck",
                                     "--frames",     "2",
                                     "--screenshot", png.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    status_ = Run(args);
    if (status_ == 0) {
      ASSERT_TRUE(shot_.Load(png));
    }
  }

  // 26 pixels a metre on the ground; the sun stands over the right and the near side, so the
  // box's shadow falls to the left and up the screen. Beside it on the shadow side, the same
  // distance off on the sunny side, and open ground far from it.
  Rgb ShadowSide() const { return shot_.At(590, 300); }
  Rgb SunnySide() const { return shot_.At(690, 420); }
  Rgb OpenGround() const { return shot_.At(200, 600); }

  int status_ = -1;
  Shot shot_;
};

TEST_F(Shadows, TheTruckShadowsTheGroundBesideItOnTheSideAwayFromTheSun) {
  Shoot(true);
  if (status_ == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status_, 0) << errors_;
  EXPECT_LT(Sum(ShadowSide()), Sum(OpenGround()) * 3 / 4) << "in the shadow";
  EXPECT_NEAR(Sum(SunnySide()), Sum(OpenGround()), 9) << "the sunny side is open ground";
}

TEST_F(Shadows, NoneFromAMeshThatCastsNoneNorOnTheLowQuality) {
  struct Case {
    bool castShadows;
    std::vector<std::string> extra;
  } cases[] = {{false, {}}, {true, {"--quality", "low"}}};
  for (const Case& c : cases) {
    Shoot(c.castShadows, c.extra);
    if (status_ == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
    ASSERT_EQ(status_, 0) << errors_;
    EXPECT_NEAR(Sum(ShadowSide()), Sum(OpenGround()), 9) << c.castShadows;
    EXPECT_NEAR(Sum(SunnySide()), Sum(OpenGround()), 9) << c.castShadows;
  }
}

// Around the box turned off the pixel grid: pixels that are neither box nor ground. A sharp
// edge has next to none, a smoothed one a blend all along it.
int BlendedEdgePixels(const Shot& shot) {
  const Rgb box = shot.At(640, 360), ground = shot.At(200, 600);
  auto near = [](Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) < 16;
  };
  int blended = 0;
  for (int y = 230; y < 490; ++y)
    for (int x = 520; x < 760; ++x)
      if (!near(shot.At(x, y), box) && !near(shot.At(x, y), ground)) ++blended;
  return blended;
}

TEST_F(Shadows, TheHighQualitySmoothsEdgesAndTheLowOneDoesNot) {
  Shoot(false, {}, 20);
  if (status_ == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
  ASSERT_EQ(status_, 0) << errors_;
  const int high = BlendedEdgePixels(shot_);
  Shoot(false, {"--quality", "low"}, 20);
  ASSERT_EQ(status_, 0) << errors_;
  const int low = BlendedEdgePixels(shot_);
  EXPECT_GT(high, 2 * low + 100) << high << " vs " << low;
}

}  // namespace
