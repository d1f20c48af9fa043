#include "engine/ui/Button.h"

namespace rh {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A handler may destroy this button or change its list; run a copy.
  std::vector<Handler> handlers = onClick;
  for (const Handler& h : handlers) h.Call();
}

void Button::Describe(ClassBuilder<Button>& c) {
  c.field("size", &Button::size)
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .method("Click", &Button::Click);
}

}  // namespace rh
