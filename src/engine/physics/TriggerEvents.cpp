#include "engine/physics/TriggerEvents.h"

#include "engine/core/GameObject.h"

namespace rh {

void TriggerEvents::OnTriggerEnter(GameObject& other) {
  if (once && fired_) return;
  if (!tag.empty()) {
    const GameObject* o = &other;
    while (o && !o->CompareTag(tag)) o = o->parent();
    if (!o) return;
  }
  fired_ = true;
  // A handler may switch this object off or destroy the other; the copy keeps the loop sound.
  std::vector<Handler> handlers = onEnter;
  for (const Handler& h : handlers) h.Call();
}

void TriggerEvents::Describe(ClassBuilder<TriggerEvents>& c) {
  c.field("tag", &TriggerEvents::tag)
      .field("once", &TriggerEvents::once)
      .field("onEnter", &TriggerEvents::onEnter);
}

}  // namespace rh
