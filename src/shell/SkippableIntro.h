#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace rockhaul {

// One controller's share of a screen's opening, which the player's first press hurries to its
// end: the tweens recorded here jump to their end values and `finish` runs the controller's
// own steps still to come, in their order, so that the screen ends as it would have without
// the press. Presses are taken only while something of it is still to come.
class SkippableIntro {
 public:
  // Takes presses for `owner` from now on. `pending` says whether steps of the owner's own are
  // still to come; `finish` runs them now.
  void Begin(rh::Component& owner, std::function<bool()> pending = {},
             std::function<void()> finish = {});
  // Records a tween of the opening; returns its id.
  int Add(int tweenId);

 private:
  bool Left(const rh::Component& owner) const;
  void Finish(rh::Component& owner);

  std::vector<int> tweens_;
  std::function<bool()> pending_;
  std::function<void()> finish_;
  bool finishing_ = false;
};

}  // namespace rockhaul
