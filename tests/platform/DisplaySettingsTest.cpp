// The game's seam to the front end for the look and the sound: without a front end's host the
// choice is kept for the run and there is no window; the volume reaches the sound either way.
#include "platform/DisplaySettings.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"

namespace rockhaul::display {
namespace {

class Recording : public Host {
 public:
  bool HasWindow() const override { return true; }
  Options Current() const override { return applied.empty() ? Options{} : applied.back(); }
  void Apply(const Options& options) override { applied.push_back(options); }
  std::vector<Options> applied;
};

class DisplaySeam : public ::testing::Test {
 protected:
  void TearDown() override {
    SetHost(nullptr);
    Change(Options{});
  }
};

TEST_F(DisplaySeam, WithoutAFrontEndTheChoiceLastsTheRunWithNoWindow) {
  EXPECT_FALSE(GetHost().HasWindow());
  const Options chosen{.fullScreen = true, .quality = Quality::kLow, .volume = 30};
  Change(chosen);
  EXPECT_EQ(GetHost().Current(), chosen);
  EXPECT_FLOAT_EQ(rh::Audio::PlayerVolume(), 0.3f);
}

TEST_F(DisplaySeam, AFrontEndsHostGetsEachChoiceAndTheSoundItsVolume) {
  Recording host;
  SetHost(&host);
  EXPECT_TRUE(GetHost().HasWindow());
  for (int volume : {0, 70, 100}) {
    Change(Options{.volume = volume});
    EXPECT_FLOAT_EQ(rh::Audio::PlayerVolume(), static_cast<float>(volume) / 100.0f);
  }
  ASSERT_EQ(host.applied.size(), 3u);
  EXPECT_EQ(host.applied[1].volume, 70);
  SetHost(nullptr);
  EXPECT_FALSE(GetHost().HasWindow());
}

}  // namespace
}  // namespace rockhaul::display
