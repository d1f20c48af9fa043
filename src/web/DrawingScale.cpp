/*
 * Collects frame times into windows of 30 and judges each window by its median, which may move the
 * drawing scale one step down or up. The scale stays between kLowest and highest_.
 */
#include "web/DrawingScale.h"

#include <algorithm>

namespace rockhaul {

DrawingScale::DrawingScale(float devicePixelRatio, float cap)
    : highest_(std::max(kLowest, std::min(devicePixelRatio, cap))), scale_(highest_) {
  times_.reserve(kWindow);
}

bool DrawingScale::Frame(double seconds) {
  times_.push_back(seconds);
  if (static_cast<int>(times_.size()) < kWindow) return false;
  // The median: a single hitch (a garbage collection, a tab switch) is no verdict.
  std::nth_element(times_.begin(), times_.begin() + kWindow / 2, times_.end());
  const double median = times_[kWindow / 2];
  times_.clear();
  const float before = scale_;
  Verdict(median);
  return scale_ != before;
}

void DrawingScale::Verdict(double median) {
  if (median > kSlow) {
    scale_ = std::max(kLowest, scale_ * kStep);
    steadyWindows_ = 0;
  } else if (median >= kSteady) {
    steadyWindows_ = 0;
  } else if (++steadyWindows_ >= kSettleWindows &&
             (steadyWindows_ - kSettleWindows) % kStepUpWindows == 0) {
    // Reached at the 40th steady window in a row, then at the 44th, 48th and so on: (44 - 40) % 4
    // = 0.
    scale_ = std::min(highest_, scale_ / kStep);
  }
}

}  // namespace rockhaul
