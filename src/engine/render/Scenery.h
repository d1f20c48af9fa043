#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Primitives.h"

namespace rh {

// One primitive of a Scenery: as a MeshRenderer would draw it, placed and turned (degrees,
// applied as x, then y, then z) within the Scenery's object.
struct SceneryPart {
  std::string shape = "box";
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec4 colour{0.8f, 0.8f, 0.8f, 1.0f};
  std::string model;  // drawn instead of the shape when the ModelLibrary has it

  // The part's place in its Scenery's object.
  glm::mat4 Local() const;
  // The mesh to draw and where it sits in the part.
  PrimitiveFit Fit() const;
};

// Primitives that only make up a picture (the quarry behind the menu), drawn at the object.
// They have no objects of their own, so a backdrop of many parts adds nothing that plays.
class Scenery : public Component {
 public:
  static constexpr std::string_view kName = "Scenery";
  std::vector<SceneryPart> parts;

  void Awake() override;

  static void Describe(ClassBuilder<Scenery>& c);
};

// A part in a scene file: {"shape", "size", "position", "rotation", "colour", "model"}, each
// optional.
template <>
struct FieldCodec<SceneryPart> {
  static constexpr const char* kKind = "a part {\"shape\", \"size\", \"position\", ...}";
  static std::string Bind(SceneryPart& out, const JsonValue& j, BindContext& ctx);
  static Value Get(const SceneryPart&) { return {}; }
  static std::string Set(SceneryPart&, const Value&) { return kKind; }
  static void Objects(const SceneryPart&, std::vector<GameObject*>&) {}
};

}  // namespace rh
