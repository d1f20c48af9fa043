#include "desktop/FramePacer.h"

#include <chrono>
#include <thread>

namespace rockhaul {

namespace {

// Presents closer together than this share of a refresh did not wait for the display. A few
// may come quickly with vsync too (a driver's queue of frames), a run of them does not.
constexpr double kQuick = 0.5;
constexpr int kQuickRun = 8;
// The system's sleep is asked for this much less, and the rest waited out by yielding.
constexpr double kSpin = 0.0005;

}  // namespace

FramePacer::FramePacer(double hz) : period_(1.0 / (hz > 0.0 ? hz : 60.0)) {}

double FramePacer::DelayAfterPresent(double now) {
  if (!pacing_) {
    const bool quick = last_ >= 0.0 && now - last_ < kQuick * period_;
    quickInARow_ = quick ? quickInARow_ + 1 : 0;
    last_ = now;
    if (quickInARow_ < kQuickRun) return 0.0;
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
