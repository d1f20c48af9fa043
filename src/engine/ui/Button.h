#pragma once
#include <glm/glm.hpp>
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

  void Click();

  static void Describe(ClassBuilder<Button>& c);
};

}  // namespace rh
