// What the physics glue costs as a scene fills up: a frame (one fixed step) against N bodies
// asleep on the ground and N bodies flying awake, and code reading every body's velocity once
// a frame. A body asleep should cost next to nothing, and the reads should grow with N, not N².
#include <benchmark/benchmark.h>

#include <chrono>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// One fixed step a frame.
constexpr double kFrame = 0.02;

// The scene sizes every benchmark here runs at.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {50, 200, 800, 1600}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

struct Field {
  std::unique_ptr<rh::Engine> engine = std::make_unique<rh::Engine>();
  std::vector<rh::Rigidbody*> bodies;
};

// `count` boxes a metre and a half apart on a grid, each a child of a holder object as level
// props are. Asleep: resting on a ground slab, let settle; awake: flying apart without gravity,
// far from one another, so that nothing touches and nothing stops.
Field MakeField(int count, bool asleep) {
  rh::Log::SetEcho(false);
  Field f;
  if (asleep) {
    rh::GameObject& ground = f.engine->CreateObject("Ground");
    ground.transform().localPosition = {0.0f, -0.5f, 0.0f};
    ground.AddComponent<rh::BoxCollider>().size = {200.0f, 1.0f, 200.0f};
  }
  rh::GameObject& holder = f.engine->CreateObject("Props");
  const float spacing = asleep ? 1.5f : 4.0f;
  for (int i = 0; i < count; ++i) {
    rh::GameObject& o = holder.CreateChild("Box" + std::to_string(i));
    o.transform().localPosition = {spacing * static_cast<float>(i % 40), 0.5f,
                                   spacing * static_cast<float>(i / 40)};
    o.AddComponent<rh::BoxCollider>();
    auto& rb = o.AddComponent<rh::Rigidbody>();
    rb.useGravity = asleep;
    f.bodies.push_back(&rb);
  }
  f.engine->Frame(kFrame);
  if (asleep) {
    // Bullet sends a body to sleep after two seconds at rest.
    for (int frame = 0; frame < 200; ++frame) f.engine->Frame(kFrame);
  } else {
    for (size_t i = 0; i < f.bodies.size(); ++i)
      f.bodies[i]->setVelocity({0.0f, 1.0f + 0.001f * static_cast<float>(i), 0.0f});
  }
  return f;
}

int Sleeping(const Field& f) {
  int n = 0;
  for (const rh::Rigidbody* rb : f.bodies) n += rb->isSleeping() ? 1 : 0;
  return n;
}

using Clock = std::chrono::steady_clock;

// `spent` is the time measured over all iterations, shared out per body and frame.
void Report(benchmark::State& state, const Field& f, int count, Clock::duration spent) {
  state.SetItemsProcessed(state.iterations());  // items: frames
  state.counters["bodies"] = count;
  state.counters["asleep"] = Sleeping(f);
  const double frames = static_cast<double>(state.iterations());
  state.counters["ns_per_body"] =
      static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count()) /
      (frames * count);
}

// A frame with `range(0)` bodies, asleep or awake.
void BM_Bodies(benchmark::State& state, bool asleep) {
  const int count = static_cast<int>(state.range(0));
  Field f = MakeField(count, asleep);
  const Clock::time_point start = Clock::now();
  for (auto _ : state) f.engine->Frame(kFrame);
  Report(state, f, count, Clock::now() - start);
}
BENCHMARK_CAPTURE(BM_Bodies, Sleeping, true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Bodies, Awake, false)->Apply(Sizes);

// Only the reads are timed: every body's velocity once, as a frame of game code might.
void BM_VelocityReads(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Field f = MakeField(count, true);
  float sum = 0.0f;
  Clock::duration reading{};
  for (auto _ : state) {
    state.PauseTiming();
    f.engine->Frame(kFrame);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    for (rh::Rigidbody* rb : f.bodies) sum += rb->velocity().y;
    reading += Clock::now() - start;
  }
  benchmark::DoNotOptimize(sum);
  Report(state, f, count, reading);
}
BENCHMARK(BM_VelocityReads)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
