#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

class Engine;

// A camera; of the shown, enabled cameras the one with the highest depth draws.
class Camera : public Component {
 public:
  static constexpr std::string_view kName = "Camera";
  float depth = 0.0f;
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 background{0.55f, 0.75f, 0.95f, 1.0f};

  // The shown, enabled camera of the highest depth, the first of equals: the one that draws
  // and hears. Null when there is none.
  static const Camera* Active(const Engine& engine);

  static void Describe(ClassBuilder<Camera>& c);
};

}  // namespace rh
