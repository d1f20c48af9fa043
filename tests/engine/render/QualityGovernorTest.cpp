/*
 * Feeds made-up frame times to a fresh QualityGovernor and checks that it gives up high quality
 * over a sustained slow spell, not over single slow frames, and does not go back up.
 */
#include "engine/render/QualityGovernor.h"

#include <gtest/gtest.h>

#include <vector>

namespace rh {
namespace {

struct Stretch {
  double frameSeconds;
  int frames;
};

// Feeds the stretches in order; whether the high quality stood after each.
std::vector<bool> Play(const std::vector<Stretch>& stretches) {
  // A new governor for each call, since a drop to low lasts and would spoil the next case.
  QualityGovernor governor;
  std::vector<bool> high;
  for (const Stretch& s : stretches) {
    for (int i = 0; i < s.frames; ++i) governor.Frame(s.frameSeconds);
    high.push_back(governor.high());
  }
  return high;
}

// The first slow stretch is 45 * 0.04 = 1.8 s, too short to judge; 10 more frames make it 2.2 s
// and the quality falls.
TEST(QualityGovernor, DropsToLowOnlyWhenTheMedianOfTwoSecondsIsSlow) {
  struct Case {
    const char* what;
    std::vector<Stretch> stretches;
    std::vector<bool> high;
  } cases[] = {
      {"smooth at 60 a second", {{1.0 / 60, 600}}, {true}},
      {"slow, but not yet two seconds of it", {{0.04, 45}}, {true}},
      {"slow for two seconds", {{0.04, 45}, {0.04, 10}}, {true, false}},
      // A hitch now and then (loading, a blast) is not a slow machine.
      {"a third of the frames slow",
       {{1.0 / 60, 80}, {0.1, 10}, {1.0 / 60, 40}},
       {true, true, true}},
      {"just inside the mark", {{0.0195, 200}}, {true}},
      {"slow, then fast again: low stays", {{0.05, 41}, {1.0 / 60, 600}}, {false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.stretches), c.high) << c.what;
}

TEST(QualityGovernor, FramesOfNoLengthCountForNothing) {
  QualityGovernor governor;
  for (int i = 0; i < 1000; ++i) governor.Frame(0.0);
  for (int i = 0; i < 40; ++i) governor.Frame(0.04);
  EXPECT_TRUE(governor.high()) << "1.6 s of play so far";
}

}  // namespace
}  // namespace rh
