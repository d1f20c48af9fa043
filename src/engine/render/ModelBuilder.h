#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/render/Primitives.h"

namespace rh {

// Where a part sits in its model: moved to `at`, turned by `degrees` (about x, then y, then z,
// as objects in scene files are), then scaled.
glm::mat4 PartAt(const glm::vec3& at, const glm::vec3& degrees = glm::vec3(0.0f),
                 const glm::vec3& scale = glm::vec3(1.0f));

// Gathers the parts of one model and merges them into a single mesh, so that a whole machine
// costs one draw.
class ModelBuilder {
 public:
  // Adds `shape` placed by `place` in `colour` (as scene files give colours). A `painted` part
  // also takes the colour of the MeshRenderer that draws it (a truck's paint); others keep
  // their own (tyres, glass).
  ModelBuilder& Add(const MeshData& shape, const glm::mat4& place, const glm::vec3& colour,
                    bool painted = false);
  // Adds every part of `model` placed by `place`, each in its own colour and paint: a model
  // laid another way than it was built.
  ModelBuilder& Add(const ModelBuilder& model, const glm::mat4& place);
  // The box the model is fitted to when drawn; by default what its parts span. A moving model
  // gives one box for all its poses, so that it does not change size as it moves.
  void SetBounds(const glm::vec3& lo, const glm::vec3& hi) { bounds_ = {lo, hi}; }

  // The parts as they were placed.
  const MeshData& parts() const { return mesh_; }
  // The parts fitted into the unit box around the origin (as the primitives are: a
  // MeshRenderer's size then gives the drawn size), their occlusion baked.
  MeshData Build() const;

 private:
  // `colour` null keeps each vertex's own.
  void Append(const MeshData& shape, const glm::mat4& place, const glm::vec4* colour);

  MeshData mesh_;
  std::optional<std::pair<glm::vec3, glm::vec3>> bounds_;
};

}  // namespace rh
