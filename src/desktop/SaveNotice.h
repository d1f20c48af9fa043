#pragma once
#include <string>
#include <vector>

#include "engine/render/gl/Renderer.h"

namespace rockhaul {

// A short line along the top of the window telling the player, once, that this run's progress
// is not being saved. Times are seconds of real (unscaled) time.
class SaveNotice {
 public:
  static constexpr double kSeconds = 8.0;

  void Show(double now);
  // What to draw at `now`; empty before Show and once the notice has had its time.
  std::vector<rh::gl::OverlayItem> Drawing(double now) const;

 private:
  bool shown_ = false;
  double shownAt_ = 0.0;
};

}  // namespace rockhaul
