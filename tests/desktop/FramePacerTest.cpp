// The desktop loop waits for the display only where presenting does not: frames a refresh apart
// are left alone, frames that come far quicker are held to the refresh.
#include "desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace rockhaul {
namespace {

// Presents `frames` frames that each take `work` seconds (before the pacer's wait), with one
// frame of `stall` seconds at `stallAt`; the intervals between presents.
std::vector<double> Present(FramePacer& pacer, double work, int frames, int stallAt = -1,
                            double stall = 0.0) {
  std::vector<double> intervals;
  double now = 0.0, last = 0.0;
  for (int i = 0; i < frames; ++i) {
    now += i == stallAt ? stall : work;
    if (i > 0) intervals.push_back(now - last);
    last = now;
    const double delay = pacer.DelayAfterPresent(now);
    EXPECT_GE(delay, 0.0);
    now += delay;
  }
  return intervals;
}

TEST(FramePacer, LeavesFramesThatWaitForTheDisplayAndHoldsTheOthersToIt) {
  struct Case {
    const char* what;
    double hz;
    double work;  // a frame's own time, with presenting
    bool paced;
    double interval;  // between presents, once settled
  };
  const Case cases[] = {
      {"vsync honoured at 60 Hz", 60.0, 1.0 / 60, false, 1.0 / 60},
      {"vsync honoured at 144 Hz", 144.0, 1.0 / 144, false, 1.0 / 144},
      {"a slow machine, below the refresh", 60.0, 0.030, false, 0.030},
      {"no vsync: the menu under Xvfb", 60.0, 0.00175, true, 1.0 / 60},
      {"no vsync, a loaded machine a little above the refresh", 60.0, 0.014, true, 1.0 / 60},
      {"no vsync, a 75 Hz display", 75.0, 0.002, true, 1.0 / 75},
      {"no vsync, the refresh unknown: 60 Hz", 0.0, 0.002, true, 1.0 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer(c.hz);
    const std::vector<double> intervals = Present(pacer, c.work, 300);
    EXPECT_EQ(pacer.pacing(), c.paced);
    for (size_t i = 20; i < intervals.size(); ++i)
      ASSERT_NEAR(intervals[i], c.interval, 1e-9) << "frame " << i;
  }
}

TEST(FramePacer, AFewQuickPresentsAmongWaitingOnesDoNotStartIt) {
  // A driver's queue of frames lets a few through at once now and then.
  FramePacer pacer(60.0);
  double now = 0.0;
  for (int i = 0; i < 600; ++i) {
    now += i % 20 < 3 ? 0.001 : 1.0 / 60;
    EXPECT_EQ(pacer.DelayAfterPresent(now), 0.0) << "frame " << i;
  }
  EXPECT_FALSE(pacer.pacing());
}

TEST(FramePacer, AfterAStallItGoesOnAtTheRefreshWithoutRushing) {
  FramePacer pacer(60.0);
  const std::vector<double> intervals = Present(pacer, 0.002, 200, 100, 0.25);
  ASSERT_TRUE(pacer.pacing());
  for (size_t i = 101; i < intervals.size(); ++i)
    EXPECT_NEAR(intervals[i], 1.0 / 60, 1e-9) << "frame " << i << " caught up on the stall";
}

TEST(FramePacer, SleepsAtLeastAsLongAsAskedAndNotMuchLonger) {
  using Clock = std::chrono::steady_clock;
  for (double seconds : {0.0002, 0.004, 0.012}) {
    const Clock::time_point start = Clock::now();
    FramePacer::Sleep(seconds);
    const double slept = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(slept, seconds);
    // Generous: the machine running the tests is shared.
    EXPECT_LT(slept, seconds + 0.02);
  }
}

}  // namespace
}  // namespace rockhaul
