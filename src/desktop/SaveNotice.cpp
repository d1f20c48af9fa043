/*
 * Times a banner by its start: Show stamps it, Drawing compares.
 */
#include "desktop/SaveNotice.h"

namespace rockhaul {

void SaveNotice::Show(double now) {
  shown_ = true;
  shownAt_ = now;
}

std::vector<rh::gl::OverlayItem> SaveNotice::Drawing(double now) const {
  // Shown at 10.0, it is drawn at 17.9 and gone at 18.0.
  if (!shown_ || now - shownAt_ >= kSeconds) return {};
  return {
      {{0, 500}, {1100, 64}, {0.55f, 0.10f, 0.08f, 0.92f}, {}, 0.0f},
      {{0, 500}, {}, {1, 1, 1, 1}, "Progress cannot be saved on this computer", 36.0f},
  };
}

}  // namespace rockhaul
