/*
 * Turns a component's own requests into engine work: switching it on or off runs its hooks and
 * queues its Start, while delayed calls and routines go to the engine's scheduler and routine
 * table with this component as owner. The owner must be set before most of these calls, since the
 * engine is reached through it.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace rh {

Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!owner_->live() || !owner_->activeInHierarchy()) return;
  if (enabled) {
    if (!enableCalled_) {
      // The flag is set before the hook runs, so an OnEnable that disables its own component still
      // gets its OnDisable.
      enableCalled_ = true;
      OnEnable();
    }
    // RunPendingStarts clears startQueued_ even when it skips a disabled component, so enabling it
    // again can queue it afresh.
    if (!started_ && !startQueued_) engine().QueueStart(*this);
  } else if (enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

std::string Component::className() const {
  return info_ ? info_->name : typeid(*this).name();
}

void Component::Invoke(std::string_view method, double seconds) {
  const MethodInfo* m = info_ ? info_->FindMethod(method) : nullptr;
  if (!m || m->arity != 0) {
    Log::Write("Invoke: " + className() + " has no method named " + std::string(method));
    return;
  }
  Engine& e = engine();
  e.scheduler().Schedule(this, std::string(method), e.time().time() + seconds,
                         e.time().frameCount(), [this, m] {
                           // The scheduler checked that this component still lives.
                           m->call(*this, {});
                         });
}

void Component::CancelInvoke(std::string_view method) {
  engine().scheduler().Cancel(this, std::string(method));
}

void Component::CancelInvoke() {
  engine().scheduler().CancelAll(this);
}

void Component::StartRoutine(Routine routine) {
  // From here the engine's routine table holds the handle and destroys it when the routine or its
  // owner ends.
  Routine::Handle h = routine.Release();
  if (!h) return;
  engine().AdoptRoutine(h, *this);
}

}  // namespace rh
