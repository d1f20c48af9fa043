#pragma once

namespace rockhaul {

// Holds the desktop loop to the display's refresh where presenting a frame does not wait for
// it (no vsync to be had, or a display that ignores it, as Xvfb does): there the menu ran at
// hundreds of frames a second and kept several cores busy for nothing. Where presenting waits,
// the pacer sees frames a refresh apart and never sleeps.
class FramePacer {
 public:
  // `hz`: the display's refresh rate; 60 when it is unknown (0 or less).
  explicit FramePacer(double hz);

  // After a frame was presented at `now` (seconds): how long to wait before the next one.
  double DelayAfterPresent(double now);
  bool pacing() const { return pacing_; }
  double period() const { return period_; }

  // Sleeps for `seconds`, to within a fraction of a millisecond: the system's sleep, then a
  // yielding wait for its last stretch, which the system's sleep tends to overshoot.
  static void Sleep(double seconds);

 private:
  double period_;
  bool pacing_ = false;
  // Whether each of the last presents came sooner than the display would let it, newest lowest.
  unsigned recent_ = 0;
  double last_ = -1.0;
  // When the next frame is due, once pacing.
  double due_ = 0.0;
};

}  // namespace rockhaul
