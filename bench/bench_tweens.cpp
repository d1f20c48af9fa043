// Tweens in flight: one engine frame with 10,000 running, on 10,000 objects.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A mix of the kinds the game uses: moves, scales and rotations, each ping-ponging so that
// none finishes while the benchmark runs.
void BM_TweenFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  rh::Engine engine;
  for (int i = 0; i < count; ++i) {
    rh::GameObject& o = engine.CreateObject("Tweened" + std::to_string(i));
    rh::TweenArgs args{
        .time = 2.0f, .easeType = "easeInOutSine", .loopType = rh::LoopType::PingPong};
    switch (i % 3) {
      case 0:
        args.y = 5.0f;
        rh::Tween::MoveTo(o, args);
        break;
      case 1:
        args.x = 2.0f;
        args.y = 2.0f;
        rh::Tween::ScaleBy(o, args);
        break;
      default:
        args.y = 180.0f;
        rh::Tween::RotateBy(o, args);
        break;
    }
  }
  engine.Frame(0);
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["tweens"] = count;
}
BENCHMARK(BM_TweenFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Objects with no tweens, for the cost of the frame around them.
void BM_FrameWithoutTweens(benchmark::State& state) {
  rh::Engine engine;
  for (int i = 0; i < 10000; ++i) engine.CreateObject("Still" + std::to_string(i));
  engine.Frame(0);
  for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_FrameWithoutTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
