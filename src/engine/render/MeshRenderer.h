#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Primitives.h"

namespace rh {

// Draws a primitive (box, cylinder, sphere, plane, capsule) of `size` at the object, in one
// colour. Given a `model` name, it draws that model of the ModelLibrary instead, fitted to
// `size` and painted with the colour; the shape is then only what stands in for a model that
// is not there (shape "model" stands in as a box). Disabled: not drawn.
class MeshRenderer : public Component {
 public:
  static constexpr std::string_view kName = "MeshRenderer";
  std::string shape = "box";
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  glm::vec4 colour{0.8f, 0.8f, 0.8f, 1.0f};
  bool castShadows = true;
  std::string model;
  // Where a moving model is in its cycle, 0 up to 1.
  float phase = 0.0f;
  // A turn of the drawn mesh inside the object, set by code (a wheel's roll and steering):
  // it moves nothing but the picture.
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};

  // The mesh to draw and where it sits in the object.
  PrimitiveFit Fit() const;

  void Awake() override;

  static void Describe(ClassBuilder<MeshRenderer>& c);
};

}  // namespace rh
