// Surfaces seen from straight above: the real binary in a window on SDL's offscreen driver,
// its screenshot read back. 26 pixels a metre on the ground; world x runs across the screen,
// so a strip laid along z stands upright in the picture with its middle at column 640.
#include <algorithm>
#include <cmath>

#include "WindowedRun.h"

namespace {

using namespace rockhaul_render_test;
namespace fs = std::filesystem;

class Surfaces : public Screenshot {
 protected:
  // Writes a scene of one 10 x 60 m slab along z with this surface and colour, runs it at
  // `quality`, and loads its screenshot.
  void Shoot(const std::string& surface, const char* colour, const char* quality) {
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes" / "SurfaceCheck.json")
        << R"({"objects": [
      {"name": "Camera", "position": [0, 24, 0], "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Slab", "position": [0, 0.03, 0], "components": [{"type": "MeshRenderer",
       "shape": "box", "size": [10, 0.06, 60], "colour": )"
        << colour << R"(, "surface": ")" << surface << R"("}]}]})";
    const fs::path png = dir_ / "shot.png";
    status_ = Run({"--data-dir", (dir_ / "data").string(), "--scenes", (dir_ / "scenes").string(),
                   "--scene", "SurfaceCheck", "--frames", "2", "--quality", quality, "--screenshot",
                   png.string()});
    if (status_ == 0) {
      ASSERT_TRUE(shot_.Load(png));
    }
  }

  // Of the rows of column x, how many are painted: far lighter than dark asphalt.
  int PaintedRows(int x) const {
    int painted = 0;
    for (int y = 0; y < shot_.height(); ++y)
      if (Sum(shot_.At(x, y)) > 420) ++painted;
    return painted;
  }

  int status_ = -1;
  Shot shot_;
};

TEST_F(Surfaces, AsphaltShowsADashedCentreLineAndSolidEdgeLinesOnBothQualities) {
  for (const char* quality : {"high", "low"}) {
    SCOPED_TRACE(quality);
    Shoot("asphalt", "[0.22, 0.22, 0.24, 1]", quality);
    if (status_ == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
    ASSERT_EQ(status_, 0) << errors_;
    const int rows = shot_.height();
    // 3 m dashes with 3 m gaps: about half of the middle column, none of the asphalt beside
    // it, all of each edge line (4.6 m out).
    const int centre = PaintedRows(640);
    EXPECT_GT(centre, rows * 3 / 10);
    EXPECT_LT(centre, rows * 7 / 10);
    for (int beside : {600, 680, 560, 720}) EXPECT_EQ(PaintedRows(beside), 0) << beside;
    EXPECT_GT(PaintedRows(640 - 120), rows * 9 / 10);
    EXPECT_GT(PaintedRows(640 + 120), rows * 9 / 10);
  }
}

// The spread of brightness over the middle of the slab, in levels of 0-255 a channel summed.
double Spread(const Shot& shot) {
  double sum = 0.0, squares = 0.0;
  int n = 0;
  for (int y = 260; y < 460; ++y)
    for (int x = 540; x < 740; ++x) {
      const double v = Sum(shot.At(x, y));
      sum += v;
      squares += v * v;
      ++n;
    }
  const double mean = sum / n;
  return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

// The low quality draws no noise: its fill cost is what it is there to save. Each surface
// has a program of its own on high, so each is checked to draw its own grain.
TEST_F(Surfaces, EachSurfaceIsGrainyWherePlainColourAndTheLowQualityAreFlat) {
  const struct {
    const char* surface;
    const char* quality;
    bool grainy;
  } cases[] = {{"gravel", "high", true}, {"ground", "high", true}, {"grass", "high", true},
               {"rock", "high", true},   {"water", "high", true},  {"gravel", "low", false},
               {"", "high", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.surface) + " " + c.quality);
    Shoot(c.surface, "[0.5, 0.48, 0.45, 1]", c.quality);
    if (status_ == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
    ASSERT_EQ(status_, 0) << errors_;
    if (c.grainy) {
      EXPECT_GT(Spread(shot_), 15.0);
    } else {
      EXPECT_LT(Spread(shot_), 2.0);
    }
  }
}

}  // namespace
