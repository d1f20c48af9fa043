#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// A line of UI text. Position is the object's local position in canvas units (centre).
class Text : public Component {
 public:
  static constexpr std::string_view kName = "Text";
  std::string text;
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  float fontSize = 48.0f;
  // 0 left, 1 centre, 2 right of the object's position.
  int alignment = 1;

  static void Describe(ClassBuilder<Text>& c);
};

}  // namespace rh
