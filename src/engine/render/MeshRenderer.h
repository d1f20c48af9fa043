#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// Draws a primitive (box, cylinder, sphere, plane, capsule) of `size` at the object, in one
// colour. Disabled: not drawn.
class MeshRenderer : public Component {
 public:
  static constexpr std::string_view kName = "MeshRenderer";
  std::string shape = "box";
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  glm::vec4 colour{0.8f, 0.8f, 0.8f, 1.0f};
  bool castShadows = true;

  static void Describe(ClassBuilder<MeshRenderer>& c);
};

}  // namespace rh
