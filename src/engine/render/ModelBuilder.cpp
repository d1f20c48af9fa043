/*
 * Merges placed parts into one mesh and fits the result to the unit box. Both ways of adding go
 * through the same append step, which transforms vertices and shifts indices past those already
 * there. Building works on a copy, so the gathered parts stay as placed and more can be added
 * afterwards.
 */
#include "engine/render/ModelBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <tuple>
#include <utility>

namespace rh {

glm::mat4 PartAt(const glm::vec3& at, const glm::vec3& degrees, const glm::vec3& scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
  // Each call multiplies on the right, so a point meets them in reverse: scaled first, then turned
  // about x, y and z, and moved last.
  m = glm::rotate(m, glm::radians(degrees.z), {0.0f, 0.0f, 1.0f});
  m = glm::rotate(m, glm::radians(degrees.y), {0.0f, 1.0f, 0.0f});
  m = glm::rotate(m, glm::radians(degrees.x), {1.0f, 0.0f, 0.0f});
  return glm::scale(m, scale);
}

ModelBuilder& ModelBuilder::Add(const MeshData& shape, const glm::mat4& place,
                                const glm::vec3& colour, bool painted) {
  const glm::vec4 tagged(colour, painted ? 1.0f : 0.0f);
  Append(shape, place, &tagged);
  return *this;
}

ModelBuilder& ModelBuilder::Add(const ModelBuilder& model, const glm::mat4& place) {
  Append(model.mesh_, place, nullptr);
  return *this;
}

void ModelBuilder::Append(const MeshData& shape, const glm::mat4& place, const glm::vec4* colour) {
  const auto base = static_cast<uint32_t>(mesh_.vertices.size());
  // Under uneven scaling a normal turned like a position would no longer stand square to its face;
  // the inverse transpose corrects that. It needs a `place` that can be inverted, so no scale of
  // zero.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
  // A mirroring placement turns the faces inside out; the winding is put back.
  const bool mirrored = glm::determinant(glm::mat3(place)) < 0.0f;
  for (const MeshData::Vertex& v : shape.vertices)
    mesh_.vertices.push_back({glm::vec3(place * glm::vec4(v.position, 1.0f)),
                              glm::normalize(normalMatrix * v.normal), v.occlusion,
                              colour ? *colour : v.colour});
  for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
    uint32_t a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
    if (mirrored) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
  }
}

MeshData ModelBuilder::Build() const {
  MeshData mesh = mesh_;
  if (mesh.vertices.empty()) return mesh;
  glm::vec3 lo = mesh.vertices[0].position, hi = lo;
  for (const MeshData::Vertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // Given bounds replace the measured ones entirely, so parts reaching past them end up outside
  // the unit box.
  if (bounds_) std::tie(lo, hi) = *bounds_;
  const glm::vec3 centre = (lo + hi) / 2.0f;
  // A flat side keeps its thickness: nothing to fit it to.
  const glm::vec3 scale = 1.0f / glm::max(hi - lo, glm::vec3(1e-6f));
  for (MeshData::Vertex& v : mesh.vertices) {
    v.position = (v.position - centre) * scale;
    // Normals divide by the scale where positions multiply, the inverse transpose of a pure
    // scaling.
    v.normal = glm::normalize(v.normal / scale);
  }
  // Left until last because occlusion is worked out from the fitted positions and normals.
  BakeOcclusion(mesh);
  return mesh;
}

}  // namespace rh
