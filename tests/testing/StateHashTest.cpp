// The state hash sees everything a replay must repeat: plain fields, and the numbers of vector
// fields (a colour, a size), which have no plain value.
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "testing/StateHash.h"

namespace rockhaul::test {
namespace {

// A component with a field that plays and one that only looks, and a wholly cosmetic one.
struct Gauge : rh::Component {
  static constexpr std::string_view kName = "HashTestGauge";
  float reading = 0.0f;
  float glow = 0.0f;
  static void Describe(rh::ClassBuilder<Gauge>& c) {
    c.field("reading", &Gauge::reading).field("glow", &Gauge::glow).looksOnly();
  }
};
struct Sparkle : rh::Component {
  static constexpr std::string_view kName = "HashTestSparkle";
  float rate = 1.0f;
  static void Describe(rh::ClassBuilder<Sparkle>& c) {
    c.field("rate", &Sparkle::rate).looksOnlyClass();
  }
};

TEST(StateHash, SkipsWhatOnlyChangesTheLook) {
  rh::Registry::Get().Add<Gauge>();
  rh::Registry::Get().Add<Sparkle>();
  rh::Engine engine;
  rh::GameObject& dial = engine.CreateObject("Dial");
  Gauge& gauge = dial.AddComponent<Gauge>();
  const uint64_t start = StateHash(engine);
  gauge.glow = 5.0f;
  EXPECT_EQ(StateHash(engine), start) << "a looks-only field";
  dial.AddComponent<Sparkle>().rate = 3.0f;
  EXPECT_EQ(StateHash(engine), start) << "a looks-only component";
  gauge.reading = 1.0f;
  EXPECT_NE(StateHash(engine), start) << "a field that plays";
}

// A readout: its object and everything below it only show something.
struct Readout : rh::Component {
  static constexpr std::string_view kName = "HashTestReadout";
  static void Describe(rh::ClassBuilder<Readout>& c) { c.looksOnlyObject(); }
};

TEST(StateHash, SkipsAWholeBranchThatOnlyShowsSomething) {
  rh::Registry::Get().Add<Gauge>();
  rh::Registry::Get().Add<Readout>();
  rh::Engine engine;
  rh::GameObject& hud = engine.CreateObject("Hud");
  const uint64_t start = StateHash(engine);
  rh::GameObject& panel = hud.CreateChild("Panel");
  panel.AddComponent<Readout>();
  rh::GameObject& needle = panel.CreateChild("Needle");
  Gauge& shown = needle.AddComponent<Gauge>();
  EXPECT_EQ(StateHash(engine), start) << "the branch added";
  shown.reading = 2.0f;
  needle.transform().localPosition.x = 4.0f;
  panel.SetActive(false);
  EXPECT_EQ(StateHash(engine), start) << "the branch changed";
  hud.AddComponent<Gauge>();
  EXPECT_NE(StateHash(engine), start) << "its parent still counts";
}

TEST(StateHash, FollowsPlainAndVectorFieldsAndTheTransform) {
  rh::RegisterEngineComponents();
  rh::Engine engine;
  rh::MeshRenderer& mesh = engine.CreateObject("Crate").AddComponent<rh::MeshRenderer>();
  const uint64_t start = StateHash(engine);
  struct Change {
    const char* what;
    std::function<void()> apply, undo;
  };
  std::vector<Change> changes = {
      {"colour", [&] { mesh.colour.g = 0.1f; }, [&] { mesh.colour.g = 0.8f; }},
      {"size", [&] { mesh.size.z = 2.0f; }, [&] { mesh.size.z = 1.0f; }},
      {"plain field", [&] { mesh.castShadows = !mesh.castShadows; },
       [&] { mesh.castShadows = !mesh.castShadows; }},
      {"position", [&] { mesh.transform().localPosition.x = 3.0f; },
       [&] { mesh.transform().localPosition.x = 0.0f; }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_NE(StateHash(engine), start) << c.what;
    c.undo();
    EXPECT_EQ(StateHash(engine), start) << c.what;
  }
  // Below the hash's rounding a difference does not count.
  mesh.colour.r += 1e-6f;
  EXPECT_EQ(StateHash(engine), start);
}

}  // namespace
}  // namespace rockhaul::test
