#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/ModelLibrary.h"

namespace rh {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 32;

void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (glm::vec3 p : {a, b, c, d}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  // Each face counter-clockwise seen from outside.
  AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return m;
}

MeshData Plane() {
  MeshData m;
  AddQuad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return m;
}

// Rings of a surface of revolution about y: each ring is (y, radius, normal in the x-y plane
// of the profile). Consecutive rings are joined by quads.
MeshData Revolve(const std::vector<glm::vec3>& rings) {
  MeshData m;
  const int seg = kRoundSegments;
  for (const glm::vec3& ring : rings) {
    for (int i = 0; i <= seg; ++i) {
      float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(seg);
      float cs = std::cos(a), sn = std::sin(a);
      float ny = std::sin(ring.z), nr = std::cos(ring.z);
      m.vertices.push_back({{ring.y * cs, ring.x, ring.y * sn}, {nr * cs, ny, nr * sn}});
    }
  }
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int i = 0; i < seg; ++i) {
      auto a = static_cast<uint32_t>(r * (seg + 1) + i);
      uint32_t b = a + 1, c = a + seg + 1, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
  return m;
}

void AddDisc(MeshData& m, float y, float radius, float ny) {
  auto centre = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}});
  for (int i = 0; i <= kRoundSegments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / kRoundSegments;
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0}});
  }
  for (uint32_t i = 0; i < kRoundSegments; ++i) {
    uint32_t a = centre + 1 + i, b = a + 1;
    if (ny > 0)
      m.indices.insert(m.indices.end(), {centre, b, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

MeshData Cylinder() {
  MeshData m = Revolve({{-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
  AddDisc(m, 0.5f, 0.5f, 1.0f);
  AddDisc(m, -0.5f, 0.5f, -1.0f);
  return m;
}

// A capsule of diameter 1 and end-to-end length `length` (at least 1) along y.
MeshData Capsule(float length) {
  const int half = kRoundSegments / 4;
  const float r = 0.5f, straight = std::max(0.0f, length - 1.0f) / 2.0f;
  std::vector<glm::vec3> rings;
  for (int i = 0; i <= half; ++i) {  // bottom cap, from the pole up
    float lat = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / half;
    rings.push_back({-straight + r * std::sin(lat), r * std::cos(lat), lat});
  }
  for (int i = 0; i <= half; ++i) {  // top cap, from the equator up
    float lat = (kPi / 2) * static_cast<float>(i) / half;
    rings.push_back({straight + r * std::sin(lat), r * std::cos(lat), lat});
  }
  return Revolve(rings);
}

std::string CapsuleKey(float ratio) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "capsule:%.2f", static_cast<double>(ratio));
  return buf;
}

}  // namespace

PrimitiveFit FitPrimitive(std::string_view shape, const glm::vec3& size) {
  if (shape == "plane")
    return {"plane", glm::mat4(glm::vec4(size.x, 0, 0, 0), glm::vec4(0, 1, 0, 0),
                               glm::vec4(0, 0, size.z, 0), glm::vec4(0, 0, 0, 1))};
  if (shape == "capsule") {
    int a = 1;
    if (size.x > size[a]) a = 0;
    if (size.z > size[a]) a = 2;
    int b = (a + 1) % 3, c = (a + 2) % 3;
    float d = (size[b] + size[c]) / 2.0f;
    float ratio = d > 0.0f ? std::max(1.0f, size[a] / d) : 1.0f;
    ratio = std::round(ratio * 100.0f) / 100.0f;
    glm::mat4 m(0.0f);
    m[3][3] = 1.0f;
    // Mesh x, y (the long axis) and z go to the sides b, a and c of the object.
    m[0][b] = size[b];
    m[1][a] = ratio > 0.0f ? size[a] / ratio : 0.0f;
    m[2][c] = size[c];
    return {CapsuleKey(ratio), m};
  }
  std::string key = (shape == "cylinder" || shape == "sphere") ? std::string(shape) : "box";
  glm::mat4 m(1.0f);
  m[0][0] = size.x;
  m[1][1] = size.y;
  m[2][2] = size.z;
  return {key, m};
}

namespace {

MeshData UnitMesh(std::string_view meshKey) {
  if (meshKey == "plane") return Plane();
  if (meshKey == "cylinder") return Cylinder();
  if (meshKey == "sphere") return Capsule(1.0f);
  if (meshKey.rfind("capsule:", 0) == 0) {
    std::string ratio(meshKey.substr(8));
    return Capsule(std::max(1.0f, std::strtof(ratio.c_str(), nullptr)));
  }
  return Box();
}

// How dark the foot of a mesh gets, and how dark a vertex boxed in on every side.
constexpr float kFootShade = 0.35f;
constexpr float kCornerShade = 0.45f;
// Beyond this many vertices the corner search (every pair) costs more than it shows.
constexpr size_t kMaxCornerSearch = 3000;

// How much of the open half-space in front of vertex `i` the rest of the mesh fills, 0..1:
// of the nearby vertices in front of its face, those that face back at it, weighted by how
// squarely and how closely they stand.
float CornerCover(const MeshData& mesh, size_t i, float reach) {
  const MeshData::Vertex& v = mesh.vertices[i];
  float cover = 0.0f, total = 0.0f;
  for (const MeshData::Vertex& o : mesh.vertices) {
    glm::vec3 d = o.position - v.position;
    float dist = glm::length(d);
    if (dist < 1e-4f || dist > reach) continue;
    float facing = glm::dot(d / dist, v.normal);
    if (facing <= 0.05f) continue;
    float nearness = 1.0f - dist / reach;
    total += nearness;
    // What turns its back on the vertex is the far side of something else in front.
    if (glm::dot(o.normal, -d) > -0.05f * dist) cover += facing * nearness;
  }
  return total > 0.0f ? cover / total : 0.0f;
}

}  // namespace

MeshData BuildPrimitive(std::string_view meshKey) {
  if (std::optional<MeshData> model = ModelLibrary::Get().Build(meshKey)) return *model;
  MeshData mesh = UnitMesh(meshKey);
  BakeOcclusion(mesh);
  return mesh;
}

void BakeOcclusion(MeshData& mesh) {
  if (mesh.vertices.empty()) return;
  glm::vec3 lo(mesh.vertices[0].position), hi = lo;
  for (const MeshData::Vertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  const float height = hi.y - lo.y;
  const float reach = 0.75f * glm::length(hi - lo);
  const bool corners = mesh.vertices.size() <= kMaxCornerSearch && reach > 0.0f;
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    MeshData::Vertex& v = mesh.vertices[i];
    float up = height > 1e-6f ? (v.position.y - lo.y) / height : 1.0f;
    float foot = kFootShade * (1.0f - up) * (1.0f - up);
    float corner = corners ? kCornerShade * CornerCover(mesh, i, reach) : 0.0f;
    v.occlusion = std::clamp(1.0f - foot - corner, 0.0f, 1.0f);
  }
}

}  // namespace rh
