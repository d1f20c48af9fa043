/*
 * Checks clip playback and particle emitter age by stepping an engine in fixed frames and reading
 * the components back. Every test starts on a fresh engine that has already run one frame of zero
 * length. Log lines are captured through a sink, so a complaint about an unknown clip can be
 * counted and its text searched.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimComponents();
    Log::SetEcho(false);
    sink = Log::AddSink([this](std::string_view line) { log.emplace_back(line); });
    engine.Frame(0);
  }
  // The sink captures the fixture and is registered outside it, so it has to go before the
  // fixture's log vector does.
  void TearDown() override { Log::RemoveSink(sink); }

  Engine engine;
  std::vector<std::string> log;
  int sink = 0;
};

TEST_F(AnimTest, PlaySwitchesByNameAndLogsUnknownNames) {
  GameObject& door = engine.CreateObject("Gate").CreateChild("Door");
  Animation& anim = door.AddComponent<Animation>();
  anim.clips = {"open", "close"};
  EXPECT_FALSE(anim.isPlaying());

  anim.Play("open");
  EXPECT_EQ(anim.playing(), "open");
  EXPECT_EQ(CallMethod(anim, "Play", {Value(std::string("close"))}), "");
  EXPECT_EQ(anim.playing(), "close");
  EXPECT_TRUE(log.empty());

  anim.Play("explode");
  EXPECT_EQ(anim.playing(), "close") << "an unknown name changes nothing";
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Gate/Door"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("'explode'"), std::string::npos) << log[0];

  EXPECT_EQ(CallMethod(anim, "Stop"), "");
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimTest, StartPlaysTheAutomaticClip) {
  struct Case {
    std::string automatic;
    std::string playing;
    size_t logLines;
  };
  // The coins of earlier rounds stay in the engine; clearing the log keeps each line count to its
  // own round.
  for (const Case& c : {Case{"spin", "spin", 0}, Case{"", "", 0}, Case{"wobble", "", 1}}) {
    log.clear();
    Animation& anim = engine.CreateObject("Coin").AddComponent<Animation>();
    anim.clips = {"spin"};
    anim.playAutomatically = c.automatic;
    EXPECT_FALSE(anim.isPlaying()) << "not before Start: " << c.automatic;
    engine.Frame(kFrame);
    EXPECT_EQ(anim.playing(), c.playing) << c.automatic;
    EXPECT_EQ(log.size(), c.logLines) << c.automatic;
  }
}

TEST_F(AnimTest, EmitterAgeCountsFromTheLastSwitchOn) {
  GameObject& fire = engine.CreateObject("Fire");
  engine.Frame(kFrame);
  ParticleEmitter& emitter = fire.AddComponent<ParticleEmitter>();
  // One frame has already passed, so engine time is not zero here and an age counted from the
  // engine's start would be a frame too large.
  double enabledAt = engine.time().time();
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  EXPECT_NEAR(emitter.age(), engine.time().time() - enabledAt, 1e-9);
  EXPECT_NEAR(emitter.age(), 0.5, 1e-9);

  fire.SetActive(false);
  // Time spent hidden does not count, and neither does the half second before it: the age restarts
  // at zero when the object is shown.
  for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
  fire.SetActive(true);
  EXPECT_NEAR(emitter.age(), 0.0, 1e-9);
  engine.Frame(kFrame);
  EXPECT_NEAR(emitter.age(), kFrame, 1e-9);
}

}  // namespace
}  // namespace rh::test
