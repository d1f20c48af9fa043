#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

// A triangle mesh: interleaved position and normal, and indices.
struct MeshData {
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

// How a MeshRenderer's shape and size turn into a shared unit mesh and the local transform
// that gives it its size. The unit meshes fill a 1 x 1 x 1 box around the origin (the plane
// is 1 x 1 in x and z, facing +y); a capsule keeps round ends by having its own mesh for its
// length-to-diameter ratio, laid along its longest side.
struct PrimitiveFit {
  std::string meshKey;
  glm::mat4 local{1.0f};
};

PrimitiveFit FitPrimitive(std::string_view shape, const glm::vec3& size);
// The unit mesh of a key from FitPrimitive.
MeshData BuildPrimitive(std::string_view meshKey);

}  // namespace rh
