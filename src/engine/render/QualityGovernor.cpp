#include "engine/render/QualityGovernor.h"

#include <algorithm>

namespace rh {

bool QualityGovernor::Frame(double seconds) {
  if (!high_ || !(seconds > 0.0)) return high_;
  frames_.push_back(seconds);
  span_ += seconds;
  if (span_ < kWindowSeconds) return high_;
  // A stretch of play ends: its median decides, then a new stretch starts.
  auto middle = frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() / 2);
  std::nth_element(frames_.begin(), middle, frames_.end());
  high_ = *middle <= kSlowFrameSeconds;
  frames_.clear();
  span_ = 0.0;
  return high_;
}

}  // namespace rh
