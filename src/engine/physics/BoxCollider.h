#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace rh {

// A box of edge lengths `size` around `center`.
class BoxCollider : public Collider {
 public:
  static constexpr std::string_view kName = "BoxCollider";
  glm::vec3 size{1.0f};

  ColliderShape shape() const override;

  static void Describe(ClassBuilder<BoxCollider>& c);
};

}  // namespace rh
