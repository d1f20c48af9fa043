#pragma once
#include <vector>

namespace rockhaul {

// How many drawing pixels the page gives each CSS pixel of the canvas. Phones are bound by fill
// rate, so the scale starts at the device pixel ratio (capped) and steps down while frames come
// slowly. It steps back up only after frames have kept the display's pace for a long while, so
// a scale just too slow is not retried every few seconds.
class DrawingScale {
 public:
  // Frames of one verdict, and the times between frames that decide it.
  static constexpr int kWindow = 30;
  static constexpr double kSlow = 1.0 / 50.0;
  static constexpr double kSteady = 1.0 / 57.0;
  // Steady windows in a row before the first step up, and between the steps after it.
  static constexpr int kSettleWindows = 40;
  static constexpr int kStepUpWindows = 4;
  static constexpr float kStep = 0.85f;
  static constexpr float kLowest = 0.5f;

  DrawingScale(float devicePixelRatio, float cap);

  // Takes the seconds since the last frame; true when the scale changed with it.
  bool Frame(double seconds);
  float scale() const { return scale_; }
  float highest() const { return highest_; }

 private:
  void Verdict(double median);

  float highest_;
  float scale_;
  std::vector<double> times_;
  int steadyWindows_ = 0;
};

}  // namespace rockhaul
