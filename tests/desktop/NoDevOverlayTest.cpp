// A desktop build without Dear ImGui has no developer overlay: --dev-overlay says so in one
// line and the run goes on, drawing the game's frame and nothing over it.
#include <cstdlib>

#include "WindowedRun.h"

namespace {

using namespace rockhaul_render_test;
namespace fs = std::filesystem;

TEST_F(Screenshot, WithoutImGuiTheOverlayIsNotBuiltInAndDrawsNothing) {
  Shot shots[2];
  std::string said[2];
  for (int asked = 0; asked < 2; ++asked) {
    const fs::path png = dir_ / ("menu" + std::to_string(asked) + ".png");
    std::vector<std::string> args = {
        "--data-dir", (dir_ / "data").string(), "--scene",   "Menu", "--frames",
        "120",        "--screenshot",           png.string()};
    if (asked) args.push_back("--dev-overlay");
    int status = Run(args);
    if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
    ASSERT_EQ(status, 0) << errors_;
    ASSERT_TRUE(shots[asked].Load(png));
    said[asked] = errors_;
  }
  EXPECT_EQ(said[0].find("not built in"), std::string::npos) << said[0];
  EXPECT_NE(said[1].find("developer overlay: not built in"), std::string::npos) << said[1];
  ASSERT_EQ(shots[0].width(), shots[1].width());
  ASSERT_EQ(shots[0].height(), shots[1].height());
  long changed = 0;
  for (int y = 0; y < shots[0].height(); ++y) {
    for (int x = 0; x < shots[0].width(); ++x) {
      Rgb p = shots[0].At(x, y), q = shots[1].At(x, y);
      changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12;
    }
  }
  EXPECT_LT(static_cast<double>(changed) / (shots[0].width() * shots[0].height()), 0.001);
}

}  // namespace
