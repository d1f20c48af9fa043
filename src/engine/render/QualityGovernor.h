#pragma once
#include <cstddef>
#include <vector>

namespace rh {

// Picks the drawing quality on its own: starts high and drops to low, for good, once the
// median frame over a stretch of about two seconds is slower than a frame should be. Knows
// nothing of GL, so it can be tested without a window.
class QualityGovernor {
 public:
  // The median frame above which the machine cannot keep up with the high quality.
  static constexpr double kSlowFrameSeconds = 1.0 / 50.0;
  // How much play the median is taken over.
  static constexpr double kWindowSeconds = 2.0;

  // Counts a frame that took `seconds`; true while the high quality stays.
  bool Frame(double seconds);
  bool high() const { return high_; }

 private:
  std::vector<double> frames_;
  double span_ = 0.0;
  bool high_ = true;
};

}  // namespace rh
