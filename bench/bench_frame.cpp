// One engine frame over a scene of 5,000 objects carrying 10,000 light components.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"

namespace {

// Registers two small components, builds one tree of objects that carry both, and times repeated
// engine frames over that scene. The engine and its objects are made once, outside the timed loop,
// so component state carries on from one iteration to the next.
constexpr double kFrame = 1.0 / 60;

class Spinner : public rh::Component {
 public:
  static constexpr std::string_view kName = "BenchSpinner";
  float angle = 0.0f;
  // 90 degrees a second, scaled by the frame's delta: a delta of 1/60 s adds 1.5.
  void Update() override { angle += 90.0f * static_cast<float>(engine().time().deltaTime()); }
  static void Describe(rh::ClassBuilder<Spinner>& c) { c.field("angle", &Spinner::angle); }
};

class Blinker : public rh::Component {
 public:
  static constexpr std::string_view kName = "BenchBlinker";
  float phase = 0.0f;
  // Counts calls, not time: the step is 0.01 whatever the delta, and the call after phase passes 1
  // sets it back to 0.
  void Update() override { phase = phase > 1.0f ? 0.0f : phase + 0.01f; }
  static void Describe(rh::ClassBuilder<Blinker>& c) { c.field("phase", &Blinker::phase); }
};

// Objects in a shallow tree (100 roots of 49 children), as a level's props are grouped.
void BM_Frame(benchmark::State& state) {
  constexpr int kRoots = 100;
  constexpr int kChildren = 49;
  rh::Registry::Get().Add<Spinner>();
  rh::Registry::Get().Add<Blinker>();
  rh::Engine engine;
  int objects = 0;
  for (int r = 0; r < kRoots; ++r) {
    rh::GameObject& root = engine.CreateObject("Group" + std::to_string(r));
    root.AddComponent<Spinner>();
    root.AddComponent<Blinker>();
    ++objects;
    for (int c = 0; c < kChildren; ++c) {
      rh::GameObject& child = root.CreateChild("Prop" + std::to_string(c));
      child.AddComponent<Spinner>();
      child.AddComponent<Blinker>();
      ++objects;
    }
  }
  engine.Frame(0);  // the Starts
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["objects"] = objects;
  // Two AddComponent calls per object above; change the factor with them.
  state.counters["components"] = 2 * objects;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
