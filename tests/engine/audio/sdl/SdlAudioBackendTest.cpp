/*
 * Runs the SDL backend against SDL's dummy driver, with voices progressing in real time on a mixer
 * thread. Anything that ends by itself is therefore awaited with WaitFor, while the effect of a
 * Stop is checked straight after the call. The fixture opens a fresh backend for each test and
 * collects log lines through a sink. Some tests move the backend into Audio, the process-wide
 * holder, and from then on reach it through Audio or a raw pointer.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rh {
namespace {

// Waits up to `seconds` of real time for the mixer thread to get somewhere.
bool WaitFor(const std::function<bool()>& done, double seconds = 3.0) {
  // The steady clock is used so that a change of the system time cannot shorten or stretch the
  // wait. The condition is tested before the deadline, so it gets at least one look and one more
  // after the last sleep.
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class SdlAudio : public ::testing::Test {
 protected:
  // The driver variable must be set before Open, which is when the device gets chosen. If opening
  // fails the test body is skipped, but TearDown still runs, so it has to cope with a null
  // backend.
  void SetUp() override {
    // Never a real sound card in tests: the dummy driver mixes on its own clock, silently.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetEcho(false);
    sink = Log::AddSink([this](std::string_view line) { log.emplace_back(line); });
    std::string error;
    backend = SdlAudioBackend::Open(error);
    if (!backend) GTEST_SKIP() << "SDL audio cannot start here: " << error;
  }
  // The listener volume and the installed backend belong to Audio and would carry over into the
  // next test, so both are put back. The reset does nothing if the test has already moved the
  // backend away. The sink captures this fixture and must be removed before the fixture is gone.
  void TearDown() override {
    Audio::SetListenerVolume(1.0f);
    Audio::SetBackend(nullptr);
    backend.reset();
    Log::RemoveSink(sink);
  }

  // Null once a test has moved it into Audio.
  std::unique_ptr<SdlAudioBackend> backend;
  std::vector<std::string> log;
  int sink = -1;
};

TEST_F(SdlAudio, AOneShotPlaysOutALoopKeepsGoingAndStopEndsAVoiceAtOnce) {
  int once = backend->Play("click", 1.0f, false);
  int looped = backend->Play("click", 1.0f, true);  // the same short clip, round and round
  int drill = backend->Play("drill", 1.0f, true);
  ASSERT_GE(once, 0);
  ASSERT_GE(looped, 0);
  ASSERT_GE(drill, 0);
  EXPECT_TRUE(backend->IsPlaying(once));

  ASSERT_TRUE(WaitFor([&] { return !backend->IsPlaying(once); })) << "the one-shot never ended";
  EXPECT_TRUE(backend->IsPlaying(looped));
  EXPECT_TRUE(backend->IsPlaying(drill));

  // No wait follows the Stop: the voice must count as ended by the time the call returns.
  backend->Stop(looped);
  EXPECT_FALSE(backend->IsPlaying(looped));
  EXPECT_TRUE(backend->IsPlaying(drill)) << "stopping one voice stopped another";
  backend->Stop(looped);  // twice is harmless
  backend->Stop(12345);   // and so is a voice it never gave out
  EXPECT_TRUE(backend->IsPlaying(drill));
}

TEST_F(SdlAudio, AFinishedVoiceStaysFinishedWhenItsChannelIsReused) {
  int first = backend->Play("click", 1.0f, false);
  ASSERT_TRUE(WaitFor([&] { return !backend->IsPlaying(first); }));
  // A loop, so it cannot end by itself before the checks below.
  int second = backend->Play("engine", 1.0f, true);  // takes the freed channel
  ASSERT_GE(second, 0);
  EXPECT_NE(second, first);
  EXPECT_FALSE(backend->IsPlaying(first));
  backend->Stop(first);
  EXPECT_TRUE(backend->IsPlaying(second)) << "a stale voice id stopped the channel's new voice";
}

TEST_F(SdlAudio, VolumesReachTheMixer) {
  // A volume from 0 to 1 is scaled to 0..128, so 0.5 becomes 64. Values outside are held to the
  // ends: 1.5 gives 128 and -1 gives 0.
  struct Case {
    float volume;
    int channel;  // 0..128
  } cases[] = {{0.0f, 0}, {0.5f, 64}, {1.0f, 128}, {1.5f, 128}, {-1.0f, 0}};
  for (const Case& c : cases) {
    int voice = backend->Play("engine", c.volume, true);
    ASSERT_GE(voice, 0) << c.volume;
    EXPECT_EQ(backend->ChannelVolume(voice), c.channel) << c.volume;
    backend->Stop(voice);
    EXPECT_EQ(backend->ChannelVolume(voice), -1) << "a stopped voice has no channel";
  }

  struct Master {
    float volume;
    int mixer;
  } masters[] = {{0.25f, 32}, {0.0f, 0}, {1.0f, 128}};
  for (const Master& m : masters) {
    backend->SetMasterVolume(m.volume);
    EXPECT_EQ(backend->MixerMasterVolume(), m.mixer) << m.volume;
  }
}

// Tunable voices are mixed apart from the channels: their ids never meet a channel's, a delayed
// one-shot waits and then plays out on the device's clock, and stopping one leaves the rest.
TEST_F(SdlAudio, TunableVoicesPlayBesideTheChannelsAndEndOnTheirOwn) {
  int horn = backend->Play("horn1", 1.0f, true);
  int note = backend->PlayVoice("engine", {.volume = 0.5f, .pitch = 1.0f, .loop = true});
  int boom = backend->PlayVoice("click", {.delay = 0.1f});
  int blip = backend->PlayVoice("no such clip", {});
  ASSERT_GE(horn, 0);
  ASSERT_GE(note, 0);
  ASSERT_GE(boom, 0);
  EXPECT_GE(blip, 0) << "an unknown clip plays the blip here too";
  EXPECT_NE(note, horn);
  EXPECT_NE(boom, note);
  EXPECT_EQ(backend->ChannelVolume(note), -1) << "not on a channel";
  backend->Tune(note, 1.0f, 2.5f);
  // A voice still waiting out its delay already counts as playing.
  EXPECT_TRUE(backend->IsPlaying(boom));
  EXPECT_TRUE(WaitFor([&] { return !backend->IsPlaying(boom); })) << "the click never ended";
  EXPECT_TRUE(backend->IsPlaying(note));
  backend->Stop(note);
  EXPECT_FALSE(backend->IsPlaying(note));
  EXPECT_TRUE(backend->IsPlaying(horn));
  // An empty name is refused, whereas an unknown one gets the blip.
  EXPECT_EQ(backend->PlayVoice("", {}), -1);
}

TEST_F(SdlAudio, TheListenerVolumeGovernsTheInstalledBackend) {
  // Kept because the move below empties `backend`; the object itself lives on in Audio until
  // TearDown replaces it.
  SdlAudioBackend* sdl = backend.get();
  Audio::SetListenerVolume(0.5f);
  Audio::SetBackend(std::move(backend));  // takes on the listener volume already set
  EXPECT_EQ(sdl->MixerMasterVolume(), 64);
  int voice = Audio::Backend().Play("engine", 1.0f, true);
  Audio::SetListenerVolume(0.0f);
  EXPECT_EQ(sdl->MixerMasterVolume(), 0) << "a listener volume of 0 must silence everything";
  // The two volumes are held apart, so raising the listener volume again brings the voice back
  // without touching its channel.
  EXPECT_EQ(sdl->ChannelVolume(voice), 128) << "muting is the listener's, not the voice's";
  Audio::SetListenerVolume(1.0f);
  EXPECT_EQ(sdl->MixerMasterVolume(), 128);
}

TEST_F(SdlAudio, AnUnknownClipPlaysABlipAndIsReportedOncePerName) {
  // An empty name yields no voice and no report: the two reports counted below are for 'tuba' and
  // 'kazoo'.
  EXPECT_EQ(backend->Play("", 1.0f, false), -1);
  int a = backend->Play("tuba", 1.0f, false);
  int b = backend->Play("tuba", 1.0f, false);
  int c = backend->Play("kazoo", 1.0f, false);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  EXPECT_GE(c, 0);
  backend->Play("coin", 1.0f, false);
  std::vector<std::string> reports;
  for (const std::string& line : log)
    if (line.find("no clip named") != std::string::npos) reports.push_back(line);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("'tuba'"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("'kazoo'"), std::string::npos) << reports[1];
}

TEST_F(SdlAudio, WhenEveryChannelIsBusyANewVoiceIsRefusedAndTheOthersPlayOn) {
  std::vector<int> voices;
  // Loops are used to fill the channels, since a one-shot might end and free one before the
  // refusal is checked.
  for (int i = 0; i < SdlAudioBackend::kChannels; ++i) {
    voices.push_back(backend->Play("engine", 0.1f, true));
    ASSERT_GE(voices.back(), 0) << i;
  }
  EXPECT_EQ(backend->Play("coin", 1.0f, false), -1);
  for (int v : voices) EXPECT_TRUE(backend->IsPlaying(v));
  backend->Stop(voices[7]);
  EXPECT_GE(backend->Play("coin", 1.0f, false), 0) << "a stopped voice frees its channel";
}

TEST_F(SdlAudio, AnAudioSourcePlaysLoopsAndStopsThroughIt) {
  RegisterAudioComponents();
  Audio::SetBackend(std::move(backend));
  // Created after the backend is installed and destroyed at the end of the test body, before
  // TearDown takes the backend away, so the source has this backend for its whole life.
  Engine engine;
  engine.Frame(0);
  GameObject& truck = engine.CreateObject("Truck");
  auto& hum = truck.AddComponent<AudioSource>();
  hum.clip = "engine";
  hum.loop = true;
  hum.Play();
  EXPECT_TRUE(hum.isPlaying());
  // Played beside the loop: isPlaying must go on answering for the loop after this short clip is
  // over.
  hum.PlayOneShot("click", 1.0f);
  // The engine loop is half a second long: well past its end, it must still be going.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_TRUE(hum.isPlaying()) << "a looping source ran out";
  truck.SetActive(false);
  EXPECT_FALSE(hum.isPlaying());
}

}  // namespace
}  // namespace rh
