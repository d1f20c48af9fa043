// The particle emitter's own simulation, headless: what the renderer draws of it.
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class ParticleSimulation : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimComponents();
    Log::SetEcho(false);
    engine.Frame(0);
  }
  // The fields are set after the component is added but before any frame runs, so a test can still
  // change them on the returned emitter. The position is off the origin so that particles spawned
  // at the origin would be noticed.
  ParticleEmitter& Emitter(const std::string& effect, bool loop) {
    GameObject& o = engine.CreateObject("Fx");
    o.transform().localPosition = {2.0f, 1.0f, -3.0f};
    ParticleEmitter& e = o.AddComponent<ParticleEmitter>();
    e.effect = effect;
    e.loop = loop;
    e.burstCount = 50;
    e.rate = 30.0f;
    e.lifetime = 1.0f;
    return e;
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame; otherwise a quotient a hair below 36 would be
    // cut to 35.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Frame(kFrame);
  }

  Engine engine;
};

TEST_F(ParticleSimulation, ABurstSpawnsOnceAtTheEmitterAndDiesOutWithinItsLifetime) {
  ParticleEmitter& e = Emitter("explosion", false);
  engine.Frame(kFrame);
  ASSERT_EQ(e.particles().size(), 50u);
  for (const auto& p : e.particles()) {
    EXPECT_NEAR(glm::distance(p.position, glm::vec3(2.0f, 1.0f, -3.0f)), 0.0f, 1e-4f);
    EXPECT_GT(p.size, 0.0f);
    EXPECT_GT(p.colour.a, 0.0f);
  }
  Run(0.5);
  EXPECT_LE(e.particles().size(), 50u) << "a burst is not repeated";
  float spread = 0.0f;
  for (const auto& p : e.particles())
    spread = std::max(spread, glm::distance(p.position, glm::vec3(2.0f, 1.0f, -3.0f)));
  EXPECT_GT(spread, 0.5f) << "the particles fly apart";
  // Together with the run above this makes 1.1 s, past the lifetime of 1 s.
  Run(0.6);
  EXPECT_TRUE(e.particles().empty());
}

TEST_F(ParticleSimulation, ALoopKeepsAboutItsRateTimesItsLifetimeAlive) {
  struct Case {
    const char* effect;
    bool rises;
  };
  for (const Case& c : {Case{"fire", true}, Case{"smoke", true}, Case{"sparkle", false}}) {
    ParticleEmitter& e = Emitter(c.effect, true);
    // Three seconds is well past the longest life, so births and deaths have evened out before the
    // count is taken.
    Run(3.0);
    // 30 a second living 0.6..1.0 s: about 24 alive at any time.
    EXPECT_GT(e.particles().size(), 14u) << c.effect;
    EXPECT_LT(e.particles().size(), 32u) << c.effect;
    if (c.rises) {
      // The emitter stands at y = 1, so a mean above 1.5 shows that the particles climbed.
      float meanY = 0.0f;
      for (const auto& p : e.particles()) meanY += p.position.y;
      EXPECT_GT(meanY / static_cast<float>(e.particles().size()), 1.5f) << c.effect;
    }
    // Switching off must clear the particles at once, as no frame runs before the check. It also
    // keeps this emitter out of the next case, which shares the engine.
    e.gameObject().SetActive(false);
    EXPECT_TRUE(e.particles().empty()) << c.effect << ": nothing left when switched off";
  }
}

TEST_F(ParticleSimulation, PausedTimeFreezesTheParticlesAndSwitchingOnRestartsTheBurst) {
  ParticleEmitter& e = Emitter("explosion", false);
  Run(0.2);
  // Copied, not referenced, because the frames below would otherwise change both sides of the
  // comparison.
  const auto before = e.particles();
  ASSERT_FALSE(before.empty());
  engine.time().SetTimeScale(0.0);
  // With the 0.2 s already run this exceeds the 1 s lifetime, so particles that aged in unscaled
  // time would be gone.
  Run(1.0);
  ASSERT_EQ(e.particles().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(e.particles()[i].position, before[i].position);
  engine.time().SetTimeScale(1.0);
  Run(2.0);
  EXPECT_TRUE(e.particles().empty());
  // The old burst has died out by now, so the 50 particles after the next frame can only be new
  // ones.
  e.gameObject().SetActive(false);
  e.gameObject().SetActive(true);
  engine.Frame(kFrame);
  EXPECT_EQ(e.particles().size(), 50u) << "a burst on every switch-on";
}

TEST_F(ParticleSimulation, ARunawayRateIsCapped) {
  ParticleEmitter& e = Emitter("sparkle", true);
  // Half a second at this rate asks for 500,000 particles, and a lifetime of 10 s keeps them from
  // dying meanwhile, so the count must sit exactly at the cap.
  e.rate = 1e6f;
  e.lifetime = 10.0f;
  Run(0.5);
  EXPECT_EQ(e.particles().size(), ParticleEmitter::kMaxParticles);
}

}  // namespace
}  // namespace rh::test
