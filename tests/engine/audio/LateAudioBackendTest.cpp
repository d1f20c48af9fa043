// The stand-in for a sound device still being opened on another thread: what plays before it
// is there, what starts when it arrives, and voice ids that reach the right voice throughout.
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "RecordingBackend.h"
#include "engine/audio/LateAudioBackend.h"

namespace rh::test {
namespace {

class LateAudio : public ::testing::Test {
 protected:
  std::promise<AudioOpening> opening;
  LateAudioBackend late{opening.get_future()};
  RecordingBackend* device = nullptr;  // the device being opened, owned by `late` once open

  void Open() {
    auto d = std::make_unique<RecordingBackend>();
    device = d.get();
    opening.set_value(AudioOpening{std::move(d), ""});
  }
};

TEST_F(LateAudio, LoopsAskedForEarlyStartWhenTheDeviceArrivesOneShotsAreDropped) {
  late.SetMasterVolume(0.4f);
  int hum = late.Play("engine", 0.7f, true);
  int drill = late.Play("drill", 1.0f, true);
  int horn = late.Play("horn1", 1.0f, false);
  EXPECT_GE(hum, 0);
  EXPECT_NE(hum, drill);
  EXPECT_EQ(horn, -1);
  EXPECT_TRUE(late.IsPlaying(hum));
  late.Stop(drill);  // stopped before it was ever heard
  EXPECT_FALSE(late.IsPlaying(drill));
  EXPECT_FALSE(late.Poll());  // still opening
  EXPECT_FALSE(late.settled());

  Open();
  EXPECT_TRUE(late.Poll());
  EXPECT_FALSE(late.Poll());  // only once
  ASSERT_EQ(device->starts.size(), 1u);
  EXPECT_EQ(device->starts[0].clip, "engine");
  EXPECT_FLOAT_EQ(device->starts[0].volume, 0.7f);
  EXPECT_TRUE(device->starts[0].loop);
  EXPECT_EQ(device->volumes, (std::vector<float>{0.4f}));
  EXPECT_TRUE(late.IsPlaying(hum));

  // A voice of the device never takes an id handed out early, though both count from 0.
  int coin = late.Play("coin", 1.0f, false);
  ASSERT_GE(coin, 0);
  EXPECT_NE(coin, hum);
  EXPECT_NE(coin, drill);
  EXPECT_TRUE(late.IsPlaying(coin));
  late.Stop(hum);
  EXPECT_FALSE(late.IsPlaying(hum));
  EXPECT_FALSE(device->IsPlaying(device->starts[0].voice));
  EXPECT_TRUE(late.IsPlaying(coin));
  late.Stop(coin);
  EXPECT_FALSE(late.IsPlaying(coin));
  late.SetMasterVolume(0.9f);
  EXPECT_EQ(device->volumes.back(), 0.9f);
}

TEST_F(LateAudio, ATunableLoopAskedForEarlyStartsAsLastTunedAndIsTunedOnTheDeviceAfter) {
  int note = late.PlayVoice("engine", {.volume = 0.3f, .pitch = 1.0f, .loop = true});
  EXPECT_EQ(late.PlayVoice("explosion", {.delay = 0.2f}), -1) << "a one-shot heard late";
  late.Tune(note, 0.6f, 1.8f);
  Open();
  ASSERT_TRUE(late.Poll());
  ASSERT_EQ(device->tunables.size(), 1u);
  EXPECT_TRUE(device->starts.empty());
  EXPECT_EQ(device->tunables[0].clip, "engine");
  EXPECT_TRUE(device->tunables[0].start.loop);
  EXPECT_FLOAT_EQ(device->tunables[0].start.volume, 0.6f);
  EXPECT_FLOAT_EQ(device->tunables[0].start.pitch, 1.8f);
  late.Tune(note, 0.9f, 2.5f);
  EXPECT_FLOAT_EQ(device->tuning[device->tunables[0].voice].pitch, 2.5f);

  // Asked for once the device is there: its own voice, reached through our id.
  int boom = late.PlayVoice("explosion", {.delay = 0.2f});
  ASSERT_GE(boom, 0);
  EXPECT_NE(boom, note);
  ASSERT_EQ(device->tunables.size(), 2u);
  EXPECT_FLOAT_EQ(device->tunables[1].start.delay, 0.2f);
  late.Tune(boom, 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(device->tuning[device->tunables[1].voice].volume, 0.5f);
  late.Stop(note);
  EXPECT_FALSE(device->IsPlaying(device->tunables[0].voice));
  EXPECT_TRUE(late.IsPlaying(boom));
}

TEST_F(LateAudio, PlayingTakesTheDeviceWithoutAPoll) {
  Open();
  int horn = late.Play("horn2", 1.0f, false);
  EXPECT_TRUE(late.settled());
  ASSERT_EQ(device->starts.size(), 1u);
  EXPECT_TRUE(late.IsPlaying(horn));
  late.Stop(-1);  // no voice: nothing happens
  late.Stop(12345);
  EXPECT_TRUE(late.IsPlaying(horn));
}

TEST_F(LateAudio, WithoutADeviceItGoesOnAsTheNullBackendAndReportsWhy) {
  int hum = late.Play("engine", 1.0f, true);
  opening.set_value(AudioOpening{nullptr, "no sound device: none here"});
  std::string error;
  EXPECT_TRUE(late.Poll(&error));
  EXPECT_EQ(error, "no sound device: none here");
  EXPECT_TRUE(late.settled());
  EXPECT_TRUE(late.IsPlaying(hum));
  int crash = late.Play("crash", 1.0f, false);
  EXPECT_GE(crash, 0);
  EXPECT_NE(crash, hum);
  late.Stop(hum);
  EXPECT_FALSE(late.IsPlaying(hum));
  EXPECT_TRUE(late.IsPlaying(crash));
}

}  // namespace
}  // namespace rh::test
