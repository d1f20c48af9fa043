// A ten-minute level played headless: 36,000 frames of 1/60 s with physics, the machine driven
// slowly round in a circle, reported as a multiple of real time. Where the drive ends the level
// early (a crash or the clock fails it, a finish zone completes it), the level is started again
// at once and played on, until ten minutes of frames in the level have run: each figure is
// 36,000 frames of play. The loads that start it again are left out of the time; the frame that
// ends a level counts, with its request for the result scene. A level that ends early plays its
// first seconds more often than a player would, so `restarts` says how often that was. On a
// shared machine the wall clock waits for other work too: `x_cpu_time` counts this thread's
// own time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "platform/vehicle/VehicleInput.h"

namespace {

constexpr int kFrames = 36'000;  // ten minutes at 60 frames a second
constexpr double kFrame = 1.0 / 60;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Into the level from wherever the game is, as the level choice would (the countdown's draw
// fixed at its longest limit).
void Enter(rockhaul::Game& game, int level) {
  game.engine().prefs().SetInt("CurrentLevel", level);
  game.engine().random().Force(599);
  game.engine().LoadScene("GameScene");
  game.Frame(kFrame);
}

void BM_TenMinuteLevel(benchmark::State& state) {
  rh::Log::SetEcho(false);
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    rockhaul::Game game;
    game.Boot();
    for (int i = 0; i < 70; ++i) game.Frame(kFrame);  // to the menu
    Enter(game, level);
    rockhaul::vehicle::InputState drive;
    drive.throttle = 0.3f;
    drive.steer = 0.6f;
    rockhaul::vehicle::SetInput(rockhaul::vehicle::InputSource::kScriptDrive, drive);
    int restarts = 0;
    bool stuck = false;
    double seconds = 0.0, cpu = 0.0;
    for (int inLevel = 0; inLevel < kFrames;) {
      if (game.engine().activeSceneName() != "GameScene") {
        Enter(game, level);
        ++restarts;
        stuck = game.engine().activeSceneName() != "GameScene";
        if (stuck) break;
        continue;
      }
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadSeconds();
      for (; inLevel < kFrames && game.engine().activeSceneName() == "GameScene"; ++inLevel)
        game.Frame(kFrame);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      cpu += ThreadSeconds() - cpuStart;
    }
    if (stuck) {
      state.SkipWithError("the level ends as soon as it starts");
      break;
    }
    state.SetIterationTime(seconds);
    rockhaul::vehicle::SetInput(rockhaul::vehicle::InputSource::kScriptDrive, {});
    state.counters["level_frames"] = kFrames;
    state.counters["restarts"] = restarts;
    state.counters["x_real_time"] = kFrames * kFrame / seconds;
    state.counters["x_cpu_time"] = kFrames * kFrame / cpu;
  }
}
BENCHMARK(BM_TenMinuteLevel)
    ->DenseRange(1, 20)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
