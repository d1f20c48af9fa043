#include "web/DrawingScale.h"

#include <gtest/gtest.h>

namespace rockhaul {
namespace {

constexpr double kFast = 1.0 / 60.0;
constexpr double kSlow = 1.0 / 30.0;
constexpr double kBetween = 1.0 / 54.0;  // neither slow nor keeping pace

// Feeds whole windows of one frame time; the scale after them.
float After(DrawingScale& s, int windows, double seconds) {
  for (int i = 0; i < windows * DrawingScale::kWindow; ++i) s.Frame(seconds);
  return s.scale();
}

TEST(DrawingScaleTest, StartsAtThePixelRatioWithinTheCapAndTheFloor) {
  struct Case {
    float ratio, cap, expected;
  };
  for (const Case& c : {Case{2.625f, 2.0f, 2.0f}, Case{1.5f, 2.0f, 1.5f}, Case{1.0f, 2.0f, 1.0f},
                        Case{0.25f, 2.0f, DrawingScale::kLowest}}) {
    DrawingScale s(c.ratio, c.cap);
    EXPECT_FLOAT_EQ(s.scale(), c.expected) << "ratio " << c.ratio;
    EXPECT_FLOAT_EQ(s.highest(), c.expected) << "ratio " << c.ratio;
  }
}

TEST(DrawingScaleTest, SlowFramesStepDownToTheFloorAndNoFurther) {
  DrawingScale s(2.0f, 2.0f);
  EXPECT_FLOAT_EQ(After(s, 1, kSlow), 2.0f * DrawingScale::kStep);
  EXPECT_FLOAT_EQ(After(s, 1, kSlow), 2.0f * DrawingScale::kStep * DrawingScale::kStep);
  EXPECT_FLOAT_EQ(After(s, 50, kSlow), DrawingScale::kLowest);
}

TEST(DrawingScaleTest, HitchesAndMiddlingFramesHoldTheScale) {
  DrawingScale s(2.0f, 2.0f);
  // A few long frames in each window: the median stays fast.
  for (int i = 0; i < 10 * DrawingScale::kWindow; ++i) s.Frame(i % 5 == 0 ? 0.1 : kFast);
  EXPECT_FLOAT_EQ(s.scale(), 2.0f);
  After(s, 1, kSlow);
  const float lowered = s.scale();
  EXPECT_FLOAT_EQ(After(s, 20, kBetween), lowered);
}

TEST(DrawingScaleTest, ChangesOnlyAtTheEndOfAWindow) {
  DrawingScale s(2.0f, 2.0f);
  for (int i = 0; i < DrawingScale::kWindow - 1; ++i) EXPECT_FALSE(s.Frame(kSlow));
  EXPECT_TRUE(s.Frame(kSlow));
  EXPECT_FALSE(s.Frame(kSlow));
}

// Lighter scenes win the resolution back, one step at a time, once frames have kept pace for
// long enough; a slow window on the way starts the wait again.
TEST(DrawingScaleTest, SteadyFramesWinTheScaleBackAfterAWhile) {
  DrawingScale s(2.0f, 2.0f);
  After(s, 2, kSlow);
  const float lowered = s.scale();
  EXPECT_FLOAT_EQ(After(s, DrawingScale::kSettleWindows - 1, kFast), lowered);
  EXPECT_NEAR(After(s, 1, kFast), lowered / DrawingScale::kStep, 1e-5f);
  After(s, 1, kSlow);
  EXPECT_NEAR(s.scale(), lowered, 1e-5f);
  EXPECT_FLOAT_EQ(After(s, DrawingScale::kSettleWindows - 1, kFast), lowered);
  EXPECT_NEAR(After(s, 1, kFast), lowered / DrawingScale::kStep, 1e-5f);
  EXPECT_NEAR(After(s, DrawingScale::kStepUpWindows - 1, kFast), lowered / DrawingScale::kStep,
              1e-5f);
  EXPECT_FLOAT_EQ(After(s, 1, kFast), 2.0f);
  EXPECT_FLOAT_EQ(After(s, 20, kFast), 2.0f);
}

}  // namespace
}  // namespace rockhaul
