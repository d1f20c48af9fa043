// Delayed calls: requesting and firing a large batch, and cancelling by name among many
// pending ones.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class Ticker : public rh::Component {
 public:
  static constexpr std::string_view kName = "BenchTicker";
  int64_t ticks = 0;
  void Tick() { ++ticks; }
  void Tock() { ++ticks; }
  void Flash() { ++ticks; }
  void Honk() { ++ticks; }
  static void Describe(rh::ClassBuilder<Ticker>& c) {
    c.method("Tick", &Ticker::Tick)
        .method("Tock", &Ticker::Tock)
        .method("Flash", &Ticker::Flash)
        .method("Honk", &Ticker::Honk);
  }
};

constexpr std::array<const char*, 4> kNames = {"Tick", "Tock", "Flash", "Honk"};

// A live engine with `count` tickers, past its first frame.
std::vector<Ticker*> Tickers(rh::Engine& engine, int count) {
  rh::Registry::Get().Add<Ticker>();
  rh::Log::SetEcho(false);
  std::vector<Ticker*> out;
  for (int i = 0; i < count; ++i)
    out.push_back(&engine.CreateObject("T" + std::to_string(i)).AddComponent<Ticker>());
  engine.Frame(0);
  return out;
}

// Per iteration: 100,000 Invoke requests due over one second, then frames until all fired.
void BM_InvokeAndFire(benchmark::State& state) {
  constexpr int kCalls = 100'000;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<rh::Engine>();
    Ticker* t = Tickers(*engine, 1)[0];
    state.ResumeTiming();

    for (int i = 0; i < kCalls; ++i) t->Invoke("Tick", (i % 60) * kFrame);
    while (t->ticks < kCalls) engine->Frame(kFrame);

    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["per_call"] = benchmark::Counter(
      kCalls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InvokeAndFire)->Unit(benchmark::kMillisecond);

// The request half alone: N Invoke calls into a growing queue. The cost per call should grow
// with log N only, across three orders of magnitude.
void BM_InvokeRequest(benchmark::State& state) {
  const int kCalls = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<rh::Engine>();
    Ticker* t = Tickers(*engine, 1)[0];
    state.ResumeTiming();

    for (int i = 0; i < kCalls; ++i) t->Invoke("Tick", (i % 60) * kFrame);

    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["per_call"] = benchmark::Counter(
      kCalls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InvokeRequest)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// 10,000 pending calls over 25 components and 4 names; CancelInvoke of every (component, name)
// pair (100 calls). drain:1 also runs the frames (about 120) that drop the cancelled entries.
void BM_CancelInvokeByName(benchmark::State& state) {
  constexpr int kComponents = 25;
  constexpr int kPending = 10'000;
  const bool drain = state.range(0) != 0;
  int cancels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<rh::Engine>();
    std::vector<Ticker*> tickers = Tickers(*engine, kComponents);
    for (int i = 0; i < kPending; ++i)
      tickers[i % kComponents]->Invoke(kNames[(i / kComponents) % kNames.size()],
                                       1.0 + (i % 60) * kFrame);
    state.ResumeTiming();

    cancels = 0;
    for (Ticker* t : tickers)
      for (const char* name : kNames) {
        t->CancelInvoke(name);
        ++cancels;
      }
    if (drain)
      while (engine->scheduler().pending() > 0) engine->Frame(kFrame);

    state.PauseTiming();
    int64_t fired = 0;
    for (Ticker* t : tickers) fired += t->ticks;
    if (fired != 0) state.SkipWithError("a cancelled call fired");
    engine.reset();
    state.ResumeTiming();
  }
  // Draining, the cost that matters is per pending entry dropped, not per cancel.
  const char* counter = drain ? "per_entry" : "per_cancel";
  state.counters[counter] =
      benchmark::Counter(drain ? kPending : cancels, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_CancelInvokeByName)->ArgName("drain")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
