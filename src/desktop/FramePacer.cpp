#include "desktop/FramePacer.h"

#include <bit>
#include <chrono>
#include <thread>

namespace rockhaul {

namespace {

// A present sooner than this share of a refresh after the one before did not wait for the
// display. A few come quickly with vsync too (a driver's queue of frames), so it takes most of
// a run of them to start pacing.
constexpr double kQuick = 0.9;
constexpr int kRun = 8;
constexpr int kQuickInRun = 6;
// The system's sleep is asked for this much less, and the rest waited out by yielding.
constexpr double kSpin = 0.0005;

}  // namespace

FramePacer::FramePacer(double hz) : period_(1.0 / (hz > 0.0 ? hz : 60.0)) {}

double FramePacer::DelayAfterPresent(double now) {
  if (!pacing_) {
    const bool quick = last_ >= 0.0 && now - last_ < kQuick * period_;
    last_ = now;
    recent_ = ((recent_ << 1) | (quick ? 1u : 0u)) & ((1u << kRun) - 1);
    if (std::popcount(recent_) < kQuickInRun) return 0.0;
    pacing_ = true;
    due_ = now;
  }
  due_ += period_;
  // Behind by a frame or more (a stall, a slow frame): start again from now rather than rush
  // to catch up.
  if (due_ < now) due_ = now;
  return due_ - now;
}

void FramePacer::Sleep(double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds));
  if (seconds > kSpin)
    std::this_thread::sleep_until(
        end - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kSpin)));
  while (Clock::now() < end) std::this_thread::yield();
}

}  // namespace rockhaul
