/*
 * Drives a VoiceMixer by hand, with no sound device. Time passes only as frames are pulled through
 * Mix or MixInto, so 8000 frames are one second and the results do not depend on a real clock. The
 * tests feed in sines or a constant level and judge the 16-bit output by its zero crossings, its
 * peak or the first loud sample.
 */
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace rh {
namespace {

constexpr int kRate = 8000;

// `hz` for `seconds`, a whole number of periods, so it loops cleanly.
std::shared_ptr<const std::vector<float>> Sine(double hz, double seconds, float peak = 0.5f) {
  auto s = std::make_shared<std::vector<float>>(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s->size(); ++i)
    (*s)[i] = peak * static_cast<float>(std::sin(6.283185307179586 * hz * i / kRate));
  return s;
}

std::vector<int16_t> Mix(VoiceMixer& mixer, int frames, int channels = 1) {
  // Starts from zeros because MixInto adds to the buffer instead of overwriting it.
  std::vector<int16_t> out(static_cast<size_t>(frames * channels), 0);
  mixer.MixInto(out.data(), frames, channels);
  return out;
}

int Crossings(const std::vector<int16_t>& s, size_t from = 0) {
  int n = 0;
  // Zero counts as positive, so silence gives no crossings and a sample that lands exactly on zero
  // is not counted twice.
  for (size_t i = from + 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

TEST(VoiceMixer, PitchScalesTheFrequencyAndCanBeRetunedWhileItSounds) {
  // A 100 Hz tone crosses zero 200 times a second at pitch 1.
  for (float pitch : {0.5f, 1.0f, 1.7f, 2.5f}) {
    VoiceMixer mixer(kRate);
    int voice = mixer.Start(Sine(100.0, 0.5), {.pitch = pitch, .loop = true});
    ASSERT_GE(voice, 0);
    EXPECT_NEAR(Crossings(Mix(mixer, kRate)), 200.0 * pitch, 3.0) << pitch;
    mixer.Tune(voice, 1.0f, pitch * 2.0f);
    EXPECT_NEAR(Crossings(Mix(mixer, kRate)), 400.0 * pitch, 5.0) << pitch << " retuned";
  }
}

TEST(VoiceMixer, ADelayedVoiceIsSilentForItsDelayThenSounds) {
  for (float delay : {0.0f, 0.1f, 0.5f}) {
    VoiceMixer mixer(kRate);
    ASSERT_GE(mixer.Start(Sine(100.0, 0.2), {.delay = delay}), 0);
    std::vector<int16_t> out = Mix(mixer, kRate);
    // The tone peaks near 16383 and its second sample is already about 1285, so a threshold of 100
    // finds the onset within a frame or so. If nothing sounds, the search ends at 8000 frames, or
    // 1.0 s, which matches none of the delays.
    auto first = static_cast<size_t>(
        std::find_if(out.begin(), out.end(), [](int16_t v) { return std::abs(v) > 100; }) -
        out.begin());
    EXPECT_NEAR(static_cast<double>(first) / kRate, delay, 0.002) << delay;
  }
}

TEST(VoiceMixer, VolumeGlidesToItsNewValueAndTheMasterScalesEverything) {
  VoiceMixer mixer(kRate);
  int voice = mixer.Start(Sine(100.0, 0.5), {.volume = 1.0f, .loop = true});
  EXPECT_NEAR(Peak(Mix(mixer, kRate / 4)), 0.5 * 32767, 200);
  mixer.Tune(voice, 0.5f, 1.0f);
  std::vector<int16_t> out = Mix(mixer, kRate / 2);
  // No jump: the first period after the change is still near the old volume.
  EXPECT_GT(Peak(out, 0, kRate / 100), 0.4 * 32767);
  // By a quarter of a second after the change the glide must be over.
  EXPECT_NEAR(Peak(out, kRate / 4), 0.25 * 32767, 200);
  mixer.SetMasterVolume(0.0f);
  // Unlike a voice's volume, the master is expected to act from the very next frame.
  EXPECT_EQ(Peak(Mix(mixer, kRate / 10)), 0);
}

TEST(VoiceMixer, AOneShotEndsWhenPlayedOutALoopOnlyWhenStopped) {
  // The clip is 800 samples long, so at pitch 2 it lasts 400 frames and at pitch 0.5 it lasts
  // 1600. The voice is checked 10 frames before that end and 10 frames after it.
  struct Case {
    float pitch;
    int framesHeard;
  };
  for (Case c : {Case{1.0f, 800}, Case{2.0f, 400}, Case{0.5f, 1600}}) {
    VoiceMixer mixer(kRate);
    int once = mixer.Start(Sine(100.0, 0.1), {.pitch = c.pitch});
    Mix(mixer, c.framesHeard - 10);
    EXPECT_TRUE(mixer.IsPlaying(once)) << c.pitch;
    Mix(mixer, 20);
    EXPECT_FALSE(mixer.IsPlaying(once)) << c.pitch;
  }
  VoiceMixer mixer(kRate);
  int loop = mixer.Start(Sine(100.0, 0.1), {.loop = true});
  Mix(mixer, kRate);
  EXPECT_TRUE(mixer.IsPlaying(loop));
  mixer.Stop(loop);
  EXPECT_FALSE(mixer.IsPlaying(loop));
  EXPECT_EQ(Peak(Mix(mixer, 100)), 0);
}

TEST(VoiceMixer, AddsToEveryChannelOfWhatIsThereAndRefusesPastItsVoices) {
  VoiceMixer mixer(kRate);
  auto dc = std::make_shared<const std::vector<float>>(100, 0.25f);
  mixer.Start(dc, {.loop = true});
  std::vector<int16_t> out(20, 1000);
  mixer.MixInto(out.data(), 10, 2);
  for (int16_t v : out) EXPECT_NEAR(v, 1000 + 0.25 * 32767, 2);
  // Counts from 1 because the loop above already holds a voice. Nothing is mixed in between, so
  // these one-shots cannot end and free their places.
  for (size_t i = 1; i < VoiceMixer::kMaxVoices; ++i) EXPECT_GE(mixer.Start(dc, {}), 0);
  EXPECT_EQ(mixer.Start(dc, {}), -1);
  EXPECT_EQ(mixer.Start(std::make_shared<const std::vector<float>>(), {}), -1);
}

}  // namespace
}  // namespace rh
