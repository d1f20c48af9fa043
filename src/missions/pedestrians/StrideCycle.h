#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Moves a walker's drawn limbs through their stride as the object covers ground: one cycle of
// its MeshRenderer's model every `stride` metres. Only the picture changes.
class StrideCycle : public rh::Component {
 public:
  static constexpr std::string_view kName = "StrideCycle";
  float stride = 1.4f;

  void Start() override;
  void Update() override;

  static void Describe(rh::ClassBuilder<StrideCycle>& c);

 private:
  glm::vec3 last_{0.0f};
};

}  // namespace rockhaul
