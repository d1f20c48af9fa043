#include "engine/ui/Button.h"

namespace rh {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A handler may destroy this button or change its list; run a copy.
  std::vector<Handler> handlers = onClick;
  for (const Handler& h : handlers) h.Call();
}

bool Button::HasRole(std::string_view name) const {
  std::string_view rest = role;
  while (!rest.empty()) {
    const size_t space = rest.find(' ');
    if (rest.substr(0, space) == name) return true;
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  }
  return false;
}

void Button::Describe(ClassBuilder<Button>& c) {
  c.field("size", &Button::size)
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("role", &Button::role)
      .requirement([](const Button& b) {
        // A misspelt role would leave the screen without its key, silently.
        std::string_view rest = b.role;
        while (!rest.empty()) {
          const size_t space = rest.find(' ');
          const std::string_view word = rest.substr(0, space);
          if (word != "main" && word != "back")
            return "'" + b.role + "': the words of a role are main and back";
          rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        }
        return std::string();
      })
      .method("Click", &Button::Click);
}

}  // namespace rh
