#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

// A triangle mesh: interleaved position, normal, how much light from around reaches the
// vertex (1 open, 0 shut in) and its colour, and indices. The colour's alpha says whether the
// drawing MeshRenderer's colour paints over it (1) or the vertex keeps its own (0); every
// triangle has one colour, so it need not be blended across.
struct MeshData {
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    float occlusion = 1.0f;
    glm::vec4 colour{1.0f};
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
// The unit mesh of a key from FitPrimitive (or of a model's key), its occlusion baked.
MeshData BuildPrimitive(std::string_view meshKey);

// Sets each vertex's occlusion: darker low on the mesh, where it meets the ground, and where
// other parts of the mesh stand in front of it (inside concave corners). A cheap stand-in for
// ambient occlusion, done once when a mesh is built.
void BakeOcclusion(MeshData& mesh);

}  // namespace rh
