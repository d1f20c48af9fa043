// A ten-minute level played headless: up to 36,000 frames of 1/60 s with physics, the machine
// driven slowly round in a circle, reported as a multiple of real time. Only frames spent in the
// level count (a crash or the clock may end it early; the longest limit is drawn).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "platform/vehicle/VehicleInput.h"

namespace {

constexpr int kFrames = 36'000;  // ten minutes at 60 frames a second
constexpr double kFrame = 1.0 / 60;

void BM_TenMinuteLevel(benchmark::State& state) {
  rh::Log::SetEcho(false);
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    rockhaul::Game game;
    game.Boot();
    for (int i = 0; i < 70; ++i) game.Frame(kFrame);  // to the menu
    game.engine().prefs().SetInt("CurrentLevel", level);
    game.engine().random().Force(599);
    game.engine().LoadScene("GameScene");
    game.Frame(kFrame);
    rockhaul::vehicle::InputState drive;
    drive.throttle = 0.3f;
    drive.steer = 0.6f;
    rockhaul::vehicle::SetInput(rockhaul::vehicle::InputSource::kScriptDrive, drive);
    int inLevel = 0;
    auto start = std::chrono::steady_clock::now();
    for (; inLevel < kFrames && game.engine().activeSceneName() == "GameScene"; ++inLevel)
      game.Frame(kFrame);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    rockhaul::vehicle::SetInput(rockhaul::vehicle::InputSource::kScriptDrive, {});
    state.counters["level_frames"] = inLevel;
    state.counters["x_real_time"] = inLevel * kFrame / seconds;
  }
}
BENCHMARK(BM_TenMinuteLevel)
    ->DenseRange(1, 20)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
