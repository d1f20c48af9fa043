#include "shell/SkippableIntro.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"

namespace rockhaul {

void SkippableIntro::Begin(rh::Component& owner, std::function<bool()> pending,
                           std::function<void()> finish) {
  pending_ = std::move(pending);
  finish_ = std::move(finish);
  rh::Ref<rh::Component> self(&owner);
  owner.engine().AddPressTaker(owner, [this, self] {
    if (finishing_ || !Left(*self)) return finishing_;
    finishing_ = true;
    // Like any input, it acts in the input phase of the next frame.
    self->engine().QueueInput([this, self] {
      if (rh::Component* o = self.get()) Finish(*o);
    });
    return true;
  });
}

int SkippableIntro::Add(int tweenId) {
  tweens_.push_back(tweenId);
  return tweenId;
}

bool SkippableIntro::Left(const rh::Component& owner) const {
  const rh::TweenRunner& tweens = owner.engine().tweens();
  for (int id : tweens_)
    if (tweens.IsRunning(id)) return true;
  return pending_ && pending_();
}

void SkippableIntro::Finish(rh::Component& owner) {
  // Tweens first: every step still to come is due after the tweens of the opening have run.
  for (int id : tweens_) owner.engine().tweens().Finish(id);
  tweens_.clear();
  if (pending_ && pending_() && finish_) finish_();
  finishing_ = false;
}

}  // namespace rockhaul
