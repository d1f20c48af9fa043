// Bodies spawned inside one another: memory and time of the first second, with Bullet's pair
// and manifold counts beside our own tracked contacts, to see which one grows. The counts are
// the most seen after any frame: the crowd has flown apart by the end of the second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr double kFrame = 1.0 / 60;

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Per iteration: `count` boxes in one spot, one second of frames.
void BM_OverlappingBodies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  rh::Log::SetEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    const double before = ResidentMb();
    auto engine = std::make_unique<rh::Engine>();
    for (int i = 0; i < count; ++i) {
      rh::GameObject& o = engine->CreateObject("Box" + std::to_string(i));
      o.transform().localPosition = {0.01f * static_cast<float>(i % 7), 1.0f, 0.0f};
      o.AddComponent<rh::BoxCollider>();
      o.AddComponent<rh::Rigidbody>();
    }
    btDiscreteDynamicsWorld& world = rh::BulletWorldOf(engine->physics());
    int pairs = 0, manifolds = 0;
    size_t tracked = 0;
    state.ResumeTiming();

    for (int f = 0; f < 60; ++f) {
      engine->Frame(kFrame);
      pairs = std::max(pairs,
                       world.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs());
      manifolds = std::max(manifolds, world.getDispatcher()->getNumManifolds());
      tracked = std::max(tracked, engine->physics().touchingPairs());
    }

    state.PauseTiming();
    state.counters["pairs"] = pairs;
    state.counters["manifolds"] = manifolds;
    state.counters["tracked"] = static_cast<double>(tracked);
    state.counters["MB"] = ResidentMb() - before;
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OverlappingBodies)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
