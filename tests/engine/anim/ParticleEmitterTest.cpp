// The emitter's bursts, lifetimes and budgets, the layers an effect is built from, and that
// looks-only effects stay out of the state hash.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "testing/StateHash.h"

namespace rh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Effects are built with Make and stepped with Run in frames of a sixtieth of a second. The live
// particle count is shared by all emitters, even across tests, while the engine is new for each.
class Emitters : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimComponents();
    Log::SetEcho(false);
    engine.Frame(0);
  }
  ParticleEmitter& Make(const std::string& effect, int count = 20) {
    GameObject& o = engine.CreateObject("Fx");
    // Three different coordinates, so that a mixed-up axis shows in the position checks.
    o.transform().localPosition = {1.0f, 2.0f, 3.0f};
    Effect& e = o.AddComponent<Effect>();
    e.effect = effect;
    e.burstCount = count;
    e.lifetime = 1.0f;
    // Nothing has burst yet: that waits for the next frame, so a test can still change delay,
    // speed, lifetime or budget on the returned emitter.
    return e;
  }
  void Run(double seconds) {
    // Rounds to the nearest whole frame, since the division may fall just short of one. Run(0.28)
    // gives 16.8 + 0.5, cut to 17 frames; Run(0.0) gives none.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Frame(kFrame);
  }

  Engine engine;
};

TEST_F(Emitters, ADelayedBurstWaitsForItsTimeAndGoesOffOnce) {
  struct Case {
    float delay;
    double quiet;  // seconds with nothing yet
  };
  // The quiet spells end just short of the delay. For 0.3 that is 17 frames, or 0.283 s, and the
  // three frames of Run(0.05) then take it to 0.333 s.
  for (const Case& c : {Case{0.0f, 0.0}, Case{0.3f, 0.28}, Case{1.0f, 0.98}}) {
    ParticleEmitter& e = Make("smoke");
    e.delay = c.delay;
    // Long enough for the burst to outlive the extra second, so a count of 20 at the end means no
    // second burst rather than one that replaced the first.
    e.lifetime = 5.0f;
    Run(c.quiet);
    EXPECT_TRUE(e.particles().empty()) << "delay " << c.delay;
    Run(0.05);
    EXPECT_EQ(e.particles().size(), 20u) << "delay " << c.delay;
    Run(1.0);
    EXPECT_EQ(e.particles().size(), 20u) << "delay " << c.delay << ": not repeated";
    e.gameObject().SetActive(false);
  }
}

TEST_F(Emitters, OneThatWaitsBurstsOnlyWhenPlayedOrAskedAtAPoint) {
  ParticleEmitter& e = Make("chunks", 30);
  e.playOnEnable = false;
  e.spread = {4.0f, 1.0f, 0.5f};
  // Make returns an emitter that is already on, so it is switched off and on again to go through
  // an enabling with playOnEnable false.
  e.gameObject().SetActive(false);
  e.gameObject().SetActive(true);
  Run(0.5);
  EXPECT_TRUE(e.particles().empty());

  // Play bursts at once, and no frame runs before the checks, so the particles are still where
  // they were born.
  e.Play();
  ASSERT_EQ(e.particles().size(), 30u);
  for (const auto& p : e.particles()) {
    // Within the box around the emitter, and not all in one spot.
    EXPECT_LE(std::abs(p.position.x - 1.0f), 4.0f + 1e-4f);
    EXPECT_LE(std::abs(p.position.y - 2.0f), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(p.position.z - 3.0f), 0.5f + 1e-4f);
  }
  EXPECT_NE(e.particles()[0].position, e.particles()[1].position);

  // Without spread the position is exact. Burst takes its own count instead of burstCount, and new
  // particles go to the back: 30 + 4 = 34.
  e.spread = glm::vec3(0.0f);
  e.Burst({-5.0f, 0.0f, 9.0f}, 4);
  ASSERT_EQ(e.particles().size(), 34u);
  EXPECT_EQ(e.particles().back().position, glm::vec3(-5.0f, 0.0f, 9.0f));
}

TEST_F(Emitters, AStreamCarriesFractionsOverFrames) {
  ParticleEmitter& e = Make("dust");
  e.playOnEnable = false;
  e.lifetime = 10.0f;
  // 12 a second over one second of 60 frames: 0.2 a frame, never a whole one in any frame.
  for (int i = 0; i < 60; ++i) e.Stream({0.0f, 0.0f, 0.0f}, 12.0f, static_cast<float>(kFrame));
  // Sixty additions of 0.2 in floating point may end just under or over a whole particle, hence
  // the margin of one. No engine frame runs, so none dies meanwhile.
  EXPECT_NEAR(static_cast<double>(e.particles().size()), 12.0, 1.0);
  e.Stream({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f);
  // A negative rate must not remove particles either.
  e.Stream({0.0f, 0.0f, 0.0f}, -50.0f, 1.0f);
  EXPECT_NEAR(static_cast<double>(e.particles().size()), 12.0, 1.0) << "no rate, no particles";
}

TEST_F(Emitters, EveryEffectLivesWithinItsLifetimeAndMovesItsOwnWay) {
  struct Case {
    const char* effect;
    bool glows;
    bool solid;
    float fall;  // sign of the mean vertical speed half a second in: rising, falling or held
  };
  const Case cases[] = {
      {"flash", true, false, 0.0f},   {"explosion", true, false, -1.0f},
      {"spark", true, false, -1.0f},  {"debris", false, true, -1.0f},
      {"chunks", false, true, -1.0f}, {"smoke", false, false, 1.0f},
      {"dust", false, false, 1.0f},   {"splash", false, false, -1.0f},
  };
  for (const Case& c : cases) {
    ParticleEmitter& e = Make(c.effect, 40);
    // The flash gets no speed, so any movement it showed would come from the effect itself.
    e.speed = c.fall == 0.0f ? 0.0f : 6.0f;
    EXPECT_EQ(e.glows(), c.glows) << c.effect;
    EXPECT_EQ(e.solid(), c.solid) << c.effect;
    engine.Frame(kFrame);
    ASSERT_EQ(e.particles().size(), 40u) << c.effect;
    const float angle = e.particles()[0].angle;
    for (const auto& p : e.particles()) {
      // Lifetimes vary between 0.6 and 1 times the emitter's lifetime, which Make sets to 1
      // second.
      EXPECT_GE(p.lifetime, 0.6f - 1e-4f) << c.effect;
      EXPECT_LE(p.lifetime, 1.0f) << c.effect;
      EXPECT_GT(p.size, 0.0f) << c.effect;
      EXPECT_GT(p.colour.a, 0.0f) << c.effect;
    }
    // With the frame above this makes 31 frames, about 0.52 s, which is still under the shortest
    // lifetime of 0.6 s.
    Run(0.5);
    ASSERT_FALSE(e.particles().empty()) << c.effect;
    float vy = 0.0f, y = 0.0f;
    for (const auto& p : e.particles()) {
      vy += p.velocity.y;
      y += p.position.y - 2.0f;
    }
    vy /= static_cast<float>(e.particles().size());
    if (c.fall == 0.0f) {
      EXPECT_NEAR(y, 0.0f, 1e-3f) << c.effect << " stays where it flashed";
    } else {
      // Multiplying by the sign lets one check serve both directions: a mean of -3 with fall -1
      // gives 3, and so does a mean of 3 with fall 1.
      EXPECT_GT(vy * c.fall, 0.5f) << c.effect;
    }
    if (c.solid) {
      EXPECT_NE(e.particles()[0].angle, angle) << c.effect << " tumbles";
    }
    // Another 33 frames bring the age to about 1.07 s, past the longest lifetime.
    Run(0.55);
    EXPECT_TRUE(e.particles().empty()) << c.effect << ": none outlives its lifetime";
    e.gameObject().SetActive(false);
  }
}

TEST_F(Emitters, BudgetsHoldPerEmitterAndOverAll) {
  // The total is static, so the exact counts below hold only if emitters of earlier tests gave
  // back their share.
  ASSERT_EQ(ParticleEmitter::liveTotal(), 0u) << "what earlier emitters left";
  ParticleEmitter& small = Make("spark", 500);
  small.maxParticles = 25;
  engine.Frame(kFrame);
  EXPECT_EQ(small.particles().size(), 25u) << "its own budget";
  small.Burst({0.0f, 0.0f, 0.0f}, 10);
  EXPECT_EQ(small.particles().size(), 25u);
  EXPECT_EQ(ParticleEmitter::liveTotal(), 25u);

  // Each asks for all it may have; together they stop at the overall budget.
  std::vector<ParticleEmitter*> big;
  for (int i = 0; i < 5; ++i) {
    big.push_back(&Make("debris", static_cast<int>(ParticleEmitter::kMaxParticles)));
    // Set before the first burst, so the debris outlives the sparks by far and only the sparks die
    // during the Run(1.1) below.
    big.back()->lifetime = 10.0f;
  }
  engine.Frame(kFrame);
  EXPECT_EQ(ParticleEmitter::liveTotal(), ParticleEmitter::kTotalBudget);
  size_t counted = small.particles().size();
  for (ParticleEmitter* e : big) {
    EXPECT_LE(e->particles().size(), ParticleEmitter::kMaxParticles);
    counted += e->particles().size();
  }
  EXPECT_EQ(counted, ParticleEmitter::kTotalBudget);

  // What dies, is switched off or is destroyed gives its share back.
  big[0]->gameObject().SetActive(false);
  engine.Destroy(big[1]->gameObject());
  engine.Frame(kFrame);
  // The emitter switched off and the one destroyed give back 4000 between them; the sparks are
  // only a few frames old and still count.
  EXPECT_EQ(ParticleEmitter::liveTotal(), ParticleEmitter::kTotalBudget - 4000u);
  Run(1.1);
  size_t left = 0;
  // Starts at 2 because big[1] points to a destroyed emitter and big[0] is switched off.
  for (size_t i = 2; i < big.size(); ++i) left += big[i]->particles().size();
  EXPECT_EQ(ParticleEmitter::liveTotal(), left) << "the sparks died";
  small.Burst({0.0f, 0.0f, 0.0f}, 5);
  EXPECT_EQ(small.particles().size(), 5u) << "room again under the overall budget";
}

TEST_F(Emitters, EffectsAndTheNewLooksOfAnEmitterLeaveTheStateHash) {
  GameObject& o = engine.CreateObject("Blast");
  ParticleEmitter& played = o.AddComponent<ParticleEmitter>();
  // Taken with the plain emitter already in place, so what follows must leave no mark: its changed
  // looks, a whole Effect component and a second of frames.
  const uint64_t start = rockhaul::StateHash(engine);
  played.delay = 0.5f;
  played.playOnEnable = false;
  played.spread = {1.0f, 2.0f, 3.0f};
  played.maxParticles = 7;
  played.replacesMesh = true;
  o.AddComponent<Effect>().effect = "flash";
  Run(1.0);
  o.GetComponent<Effect>()->Play();
  EXPECT_EQ(rockhaul::StateHash(engine), start);
  // The counter-check: had the hash ignored the emitter altogether, the equality above would prove
  // nothing.
  played.burstCount = 41;
  EXPECT_NE(rockhaul::StateHash(engine), start) << "the emitter's own fields still count";
}

}  // namespace
}  // namespace rh::test
