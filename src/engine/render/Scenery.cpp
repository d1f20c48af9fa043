/*
 * Turns scene JSON into the placed primitives of a backdrop. Bind fills a SceneryPart from its
 * JSON object, Awake logs the model names that the library lacks, and Local and Fit give the two
 * matrices which the renderer multiplies onto the object's world matrix, Local first.
 */
#include "engine/render/Scenery.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ModelLibrary.h"

namespace rh {

// glm multiplies each new factor on the right, so the calls stand in the reverse of the order in
// which a point meets them: x, y, z, then the move.
glm::mat4 SceneryPart::Local() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(rotation.z), {0.0f, 0.0f, 1.0f});
  m = glm::rotate(m, glm::radians(rotation.y), {0.0f, 1.0f, 0.0f});
  return glm::rotate(m, glm::radians(rotation.x), {1.0f, 0.0f, 0.0f});
}

PrimitiveFit SceneryPart::Fit() const {
  return FitModelOr(model, 0.0f, shape, size);
}

std::string FieldCodec<SceneryPart>::Bind(SceneryPart& out, const JsonValue& j, BindContext& ctx) {
  if (!j.is(JsonValue::Type::Object))
    return std::string("expected ") + kKind + ", found " + j.Describe();
  // Starts from the defaults, so that a key absent from the JSON does not keep what `out` held
  // before.
  out = SceneryPart{};
  for (uint32_t i = 0; i < j.size; ++i) {
    const JsonMember& m = j.members[i];
    std::string err;
    if (m.key == "shape")
      err = FieldCodec<std::string>::Bind(out.shape, m.value, ctx);
    else if (m.key == "size")
      err = FieldCodec<glm::vec3>::Bind(out.size, m.value, ctx);
    else if (m.key == "position")
      err = FieldCodec<glm::vec3>::Bind(out.position, m.value, ctx);
    else if (m.key == "rotation")
      err = FieldCodec<glm::vec3>::Bind(out.rotation, m.value, ctx);
    else if (m.key == "colour")
      err = FieldCodec<glm::vec4>::Bind(out.colour, m.value, ctx);
    else if (m.key == "model")
      err = FieldCodec<std::string>::Bind(out.model, m.value, ctx);
    else
      err = "unknown key '" + std::string(m.key) + "'";
    if (!err.empty()) return std::string(m.key) + ": " + err;
  }
  return "";
}

void Scenery::Awake() {
  for (size_t i = 0; i < parts.size(); ++i)
    if (!parts[i].model.empty() && !ModelLibrary::Get().Has(parts[i].model))
      Log::Write("Scenery of '" + gameObject().name() + "': part " + std::to_string(i) +
                 ": no model named '" + parts[i].model + "'; drawn as its shape");
}

void Scenery::Describe(ClassBuilder<Scenery>& c) {
  c.field("parts", &Scenery::parts).looksOnlyClass();
}

}  // namespace rh
