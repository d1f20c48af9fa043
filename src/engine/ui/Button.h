#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// A clickable rectangle of `size` canvas units, centred on its object. A click runs the
// handlers in order.
class Button : public Component {
 public:
  static constexpr std::string_view kName = "Button";
  glm::vec2 size{200.0f, 80.0f};
  bool interactable = true;
  std::vector<Handler> onClick;
  // What the button is to its screen, for keys and pads: "main" (Enter presses it), "back" (Esc
  // presses it), both ("main back", a panel's only OK) or nothing.
  std::string role;

  void Click();
  bool HasRole(std::string_view name) const;

  static void Describe(ClassBuilder<Button>& c);
};

}  // namespace rh
