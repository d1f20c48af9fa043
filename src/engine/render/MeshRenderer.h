#pragma once
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Primitives.h"

namespace rh {

// Draws a primitive (box, cylinder, sphere, plane, capsule) of `size` at the object, in one
// colour, or in a surface made from that colour. Given a `model` name, it draws that model of
// the ModelLibrary instead, fitted to `size` and painted with the colour; the shape is then
// only what stands in for a model that is not there (shape "model" stands in as a box).
// Disabled: not drawn.
class MeshRenderer : public Component {
 public:
  static constexpr std::string_view kName = "MeshRenderer";
  // The surfaces the renderer knows, in the order it numbers them from 1; "" is plain colour.
  static constexpr std::array<std::string_view, 6> kSurfaces = {"ground",  "gravel", "grass",
                                                                "asphalt", "rock",   "water"};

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
  std::string surface;

  // 1 + the surface's place in kSurfaces; 0 for plain colour (and a name it does not know).
  int surfaceIndex() const;

  static void Describe(ClassBuilder<MeshRenderer>& c);
};

}  // namespace rh
