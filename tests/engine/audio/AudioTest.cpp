/*
 * Checks the sound layer against a backend that records what it is asked to play, so no sound
 * device is needed. Sources on engine objects send their requests through the static Audio state
 * to that backend, and the engine's trace gets a line as a sound starts. The backend and both
 * volume levels belong to the process rather than to a test, so every fixture plugs in its own
 * backend and puts the levels back afterwards. The last test uses the null backend directly,
 * without an engine.
 */
#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "engine/EngineComponents.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioComponents();
    Log::SetEcho(false);
    auto owned = std::make_unique<RecordingBackend>();
    // The plain pointer has to be taken before the move, which leaves owned empty.
    backend = owned.get();
    Audio::SetBackend(std::move(owned));
    engine.SetTraceSink([this](std::string_view e) { trace.emplace_back(e); });
    engine.Frame(0);
  }
  void TearDown() override {
    // Both levels outlive the fixture. Without this, the 0.5 and 0.5 left by the last volume test
    // would hold the next test's master volume at 0.25.
    Audio::SetListenerVolume(1.0f);
    Audio::SetPlayerVolume(1.0f);
    Audio::SetBackend(nullptr);
  }
  AudioSource& Source(const std::string& name, const std::string& clip) {
    AudioSource& s = engine.CreateObject(name).AddComponent<AudioSource>();
    s.clip = clip;
    return s;
  }

  Engine engine;
  RecordingBackend* backend = nullptr;  // owned by Audio
  std::vector<std::string> trace;
};

TEST_F(AudioTest, PlayReplacesTheSourcesVoiceAndStopEndsIt) {
  AudioSource& engineSound = Source("Truck", "engine");
  engineSound.loop = true;
  engineSound.volume = 0.7f;
  EXPECT_FALSE(engineSound.isPlaying());

  engineSound.Play();
  ASSERT_EQ(backend->starts.size(), 1u);
  EXPECT_EQ(backend->starts[0].clip, "engine");
  EXPECT_FLOAT_EQ(backend->starts[0].volume, 0.7f);
  EXPECT_TRUE(backend->starts[0].loop);
  EXPECT_TRUE(engineSound.isPlaying());

  // The looping voice is still running, so a second Play has to stop it before the new one takes
  // its place; otherwise two engines would sound and Stop could reach only one.
  engineSound.Play();
  ASSERT_EQ(backend->starts.size(), 2u);
  EXPECT_EQ(backend->stops, std::vector<int>{backend->starts[0].voice});
  EXPECT_FALSE(backend->IsPlaying(backend->starts[0].voice));
  EXPECT_TRUE(engineSound.isPlaying());

  EXPECT_EQ(CallMethod(engineSound, "Stop"), "");
  EXPECT_FALSE(engineSound.isPlaying());
  EXPECT_EQ(backend->playingCount(), 0u);
  EXPECT_EQ(CallMethod(engineSound, "Play"), "");
  EXPECT_TRUE(engineSound.isPlaying());

  // Three starts, three lines: neither the replaced voice nor Stop writes to the trace.
  EXPECT_EQ(trace, (std::vector<std::string>{"sound Truck engine", "sound Truck engine",
                                             "sound Truck engine"}));
}

TEST_F(AudioTest, OneShotPlaysOverTheVoiceAtScaledVolume) {
  AudioSource& horn = Source("Truck", "engine");
  horn.volume = 0.5f;
  horn.Play();
  horn.PlayOneShot("horn", 0.4f);

  ASSERT_EQ(backend->starts.size(), 2u);
  EXPECT_EQ(backend->starts[1].clip, "horn");
  // The one-shot's scale multiplies the source's volume: 0.5 * 0.4 = 0.2.
  EXPECT_FLOAT_EQ(backend->starts[1].volume, 0.2f);
  EXPECT_FALSE(backend->starts[1].loop);
  EXPECT_TRUE(backend->stops.empty());
  EXPECT_TRUE(horn.isPlaying());
  EXPECT_EQ(trace, (std::vector<std::string>{"sound Truck engine", "sound Truck horn"}));

  // Stopping the source leaves the one-shot alone: it is not the source's voice.
  horn.Stop();
  EXPECT_TRUE(backend->IsPlaying(backend->starts[1].voice));
}

TEST_F(AudioTest, NothingStartsWithoutAClipOrWhileSwitchedOff) {
  struct Case {
    const char* what;
    std::string clip;
    std::function<void(AudioSource&)> setUp;
  };
  const std::vector<Case> cases = {
      {"empty clip", "", [](AudioSource&) {}},
      {"disabled", "coin", [](AudioSource& s) { s.setEnabled(false); }},
      {"hidden", "coin", [](AudioSource& s) { s.gameObject().SetActive(false); }},
  };
  // The recordings are not cleared between rounds, so a start in one case would also fail the ones
  // after it.
  for (const Case& c : cases) {
    AudioSource& s = Source("Pickup", c.clip);
    c.setUp(s);
    s.Play();
    // Uses the case's own clip, so the empty name is tried on both ways of playing.
    s.PlayOneShot(c.clip);
    EXPECT_FALSE(s.isPlaying()) << c.what;
    EXPECT_TRUE(backend->starts.empty()) << c.what;
    EXPECT_TRUE(trace.empty()) << c.what;
  }
}

TEST_F(AudioTest, PlayOnAwakeAndSwitchingOffStops) {
  // Hidden at first: Awake, and so the clip, waits until the object is shown.
  GameObject& o = engine.CreateObject("Siren");
  // Hiding the object before the component is added leaves time to set clip and playOnAwake before
  // Awake reads them.
  o.SetActive(false);
  AudioSource& s = o.AddComponent<AudioSource>();
  s.clip = "alarm";
  s.playOnAwake = true;
  engine.Frame(kFrame);
  EXPECT_TRUE(trace.empty());

  o.SetActive(true);
  // Showing the object starts the clip within the call; no frame has run since.
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(trace, std::vector<std::string>{"sound Siren alarm"});

  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());

  s.setEnabled(true);
  s.Play();
  // The voice's id is kept because the source goes away together with its object.
  int voice = backend->starts.back().voice;
  engine.Destroy(o);
  // The object's voice must be silent once the frame after Destroy has run.
  engine.Frame(kFrame);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_EQ(backend->playingCount(), 0u);
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndReachesTheBackend) {
  struct Case {
    float in, out;
  };
  for (Case c : {Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}, Case{0.3f, 0.3f}, Case{1.0f, 1.0f},
                 Case{1.7f, 1.0f}}) {
    Audio::SetListenerVolume(c.in);
    EXPECT_FLOAT_EQ(Audio::ListenerVolume(), c.out) << c.in;
    ASSERT_FALSE(backend->volumes.empty());
    EXPECT_FLOAT_EQ(backend->volumes.back(), c.out) << c.in;
  }

  // A backend plugged in later starts at the listener's volume.
  Audio::SetListenerVolume(0.25f);
  auto next = std::make_unique<RecordingBackend>();
  RecordingBackend* nextRaw = next.get();
  Audio::SetBackend(std::move(next));
  // Audio now owns the new backend in place of the old one, so the fixture's pointer has to follow
  // it.
  backend = nextRaw;
  // Plugging in sends the level exactly once.
  EXPECT_EQ(backend->volumes, std::vector<float>{0.25f});
  EXPECT_FLOAT_EQ(backend->masterVolume(), 0.25f);
}

// The player's level scales the listener's: sound switched off stays silent at any level, and
// switched on again it comes back at the chosen one, also in a backend plugged in later.
TEST_F(AudioTest, ThePlayersVolumeScalesTheListenersAndOutlivesSwitchingOff) {
  struct Step {
    bool player;  // else the listener's
    float in, master;
  };
  // The steps build on each other, and the master is the product of the two levels after each is
  // clamped to 0..1. With the listener at 0, setting the player to 0.3 stays silent; the listener
  // back at 1 gives 0.3. A player level of 1.4 counts as 1, and the last two steps give 0.5 * 0.5
  // = 0.25.
  const Step steps[] = {{true, 0.6f, 0.6f},  {false, 0.0f, 0.0f}, {true, 0.3f, 0.0f},
                        {false, 1.0f, 0.3f}, {true, 1.4f, 1.0f},  {true, -1.0f, 0.0f},
                        {true, 0.5f, 0.5f},  {false, 0.5f, 0.25f}};
  for (const Step& s : steps) {
    s.player ? Audio::SetPlayerVolume(s.in) : Audio::SetListenerVolume(s.in);
    EXPECT_FLOAT_EQ(backend->masterVolume(), s.master) << s.player << " " << s.in;
  }
  EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 0.5f);
  EXPECT_FLOAT_EQ(Audio::PlayerVolume(), 0.5f);
  auto next = std::make_unique<RecordingBackend>();
  RecordingBackend* nextRaw = next.get();
  Audio::SetBackend(std::move(next));
  EXPECT_FLOAT_EQ(nextRaw->masterVolume(), 0.25f);
}

TEST(NullAudioBackend, VoicesPlayUntilStopped) {
  NullAudioBackend null;
  // An empty clip is refused with -1, so a real voice has an id of zero or more.
  EXPECT_EQ(null.Play("", 1.0f, false), -1);
  int once = null.Play("coin", 1.0f, false);
  int looped = null.Play("engine", 1.0f, true);
  ASSERT_GE(once, 0);
  EXPECT_NE(once, looped);
  // No clock: a clip that does not loop never ends by itself.
  EXPECT_TRUE(null.IsPlaying(once));
  null.Stop(once);
  EXPECT_FALSE(null.IsPlaying(once));
  EXPECT_TRUE(null.IsPlaying(looped));
  null.Stop(12345);  // unknown ids are ignored
  // Only the looped voice is left: the first was stopped, and the unknown id took nothing with it.
  EXPECT_EQ(null.playingCount(), 1u);
}

}  // namespace
}  // namespace rh::test
