/*
 * Checks the basic shapes as they are drawn, and the occlusion baked into their vertices.
 * FitPrimitive turns a shape name and a size into a mesh key and a local transform, and
 * BuildPrimitive makes the mesh for that key. Fit joins the two, so the tests on extent, normals
 * and roundness see the final points rather than the raw mesh. The occlusion tests use the meshes
 * directly, or merge several boxes and bake the result afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Primitives.h"

namespace rh {
namespace {

// points[i] and normals[i] belong to the same vertex. lo and hi start inside out, so the first
// point sets both.
struct Fitted {
  std::vector<glm::vec3> points;
  std::vector<glm::vec3> normals;
  glm::vec3 lo{1e9f}, hi{-1e9f};
};

Fitted Fit(const std::string& shape, glm::vec3 size) {
  PrimitiveFit fit = FitPrimitive(shape, size);
  MeshData mesh = BuildPrimitive(fit.meshKey);
  Fitted out;
  // Under uneven scaling, only the inverse transpose keeps normals at right angles to their
  // surface. It needs a matrix that can be inverted, so the fit may not flatten any axis to zero,
  // not even for the plane.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(fit.local)));
  for (const auto& v : mesh.vertices) {
    glm::vec3 p(fit.local * glm::vec4(v.position, 1.0f));
    out.points.push_back(p);
    out.normals.push_back(glm::normalize(normalMatrix * v.normal));
    out.lo = glm::min(out.lo, p);
    out.hi = glm::max(out.hi, p);
  }
  for (uint32_t i : mesh.indices) EXPECT_LT(i, mesh.vertices.size()) << shape;
  EXPECT_EQ(mesh.indices.size() % 3, 0u) << shape;
  return out;
}

// The normals test leaves the extent empty, since it reads only the shape and the size.
struct SizeCase {
  const char* shape;
  glm::vec3 size;
  glm::vec3 extent;  // what the drawn mesh spans
};

TEST(Primitives, EveryShapeSpansItsSizeAroundTheObject) {
  const SizeCase cases[] = {
      {"box", {2.6f, 2.2f, 7.0f}, {2.6f, 2.2f, 7.0f}},
      {"cylinder", {0.5f, 3.0f, 0.5f}, {0.5f, 3.0f, 0.5f}},
      {"sphere", {2.0f, 2.0f, 2.0f}, {2.0f, 2.0f, 2.0f}},
      {"capsule", {0.6f, 1.8f, 0.6f}, {0.6f, 1.8f, 0.6f}},
      {"capsule", {2.8f, 2.8f, 10.0f}, {2.8f, 2.8f, 10.0f}},
      {"capsule", {7.0f, 1.0f, 1.0f}, {7.0f, 1.0f, 1.0f}},
      {"plane", {4000.0f, 1.0f, 600.0f}, {4000.0f, 0.0f, 600.0f}},
      {"no-such-shape", {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},  // drawn as a box
  };
  for (const SizeCase& c : cases) {
    Fitted f = Fit(c.shape, c.size);
    ASSERT_FALSE(f.points.empty()) << c.shape;
    for (int a = 0; a < 3; ++a) {
      // The tolerance is 0.2 percent of the extent but at least 0.002, so the plane's zero height
      // still has some room while its 4000 m side is allowed 8 m.
      float tol = 0.002f * std::max(1.0f, c.extent[a]);
      EXPECT_NEAR(f.hi[a] - f.lo[a], c.extent[a], tol) << c.shape << " axis " << a;
      // hi + lo is twice the middle, so it is zero when the shape is centred.
      EXPECT_NEAR(f.hi[a] + f.lo[a], 0.0f, tol) << c.shape << " axis " << a << " off centre";
    }
  }
}

TEST(Primitives, NormalsPointOutOfTheSolidShapes) {
  const SizeCase cases[] = {
      {"box", {1, 1, 1}, {}},     {"cylinder", {1, 2, 1}, {}}, {"sphere", {1, 1, 1}, {}},
      {"capsule", {1, 3, 1}, {}}, {"capsule", {4, 1, 1}, {}},
  };
  for (const SizeCase& c : cases) {
    Fitted f = Fit(c.shape, c.size);
    for (size_t i = 0; i < f.points.size(); ++i) {
      // Convex and centred on the origin: the outward normal leans away from the centre.
      EXPECT_GT(glm::dot(f.normals[i], f.points[i]), 0.0f) << c.shape << " vertex " << i;
    }
  }
  // The plane passes through the origin, where the test above would give zero, so its normals are
  // compared with straight up.
  Fitted plane = Fit("plane", {10, 1, 10});
  for (const glm::vec3& n : plane.normals) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
}

TEST(Primitives, CapsuleEndsStayRoundWhateverItsLength) {
  // Lying along its longest side, every point is one radius from the centre line.
  struct Case {
    glm::vec3 size;
    int axis;
  } cases[] = {{{2.8f, 2.8f, 10.0f}, 2}, {{7.0f, 1.0f, 1.0f}, 0}, {{0.6f, 1.8f, 0.6f}, 1}};
  for (const Case& c : cases) {
    // The next axis round gives the thickness. For {2.8, 2.8, 10} along z that is x, so the radius
    // is 1.4 and half the straight part is 5 - 1.4 = 3.6.
    float radius = c.size[(c.axis + 1) % 3] / 2.0f;
    float half = c.size[c.axis] / 2.0f - radius;  // half the straight part
    Fitted f = Fit("capsule", c.size);
    for (const glm::vec3& p : f.points) {
      glm::vec3 onLine(0.0f);
      // Clamping finds the nearest point of the centre line: level with p along the straight part,
      // the centre of the round end beyond it. Ends stretched with the length would fail the
      // radius check.
      onLine[c.axis] = std::clamp(p[c.axis], -half, half);
      EXPECT_NEAR(glm::length(p - onLine), radius, 0.01f * radius) << "axis " << c.axis;
    }
  }
}

// A box of `size` at `centre` appended to `mesh`, as the parts of a model are merged.
void AppendBox(MeshData& mesh, glm::vec3 centre, glm::vec3 size) {
  const MeshData box = BuildPrimitive("box");
  // Taken before the vertices are appended, so that the new triangles point at their own box. The
  // normals need no change, as the box is only moved and stretched along its axes.
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (MeshData::Vertex v : box.vertices) {
    v.position = centre + v.position * size;
    mesh.vertices.push_back(v);
  }
  for (uint32_t i : box.indices) mesh.indices.push_back(base + i);
}

// The normal is matched as well as the position, because faces that meet at a corner each keep
// their own vertex there.
float OcclusionAt(const MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
  for (const MeshData::Vertex& v : mesh.vertices)
    if (glm::length(v.position - position) < 1e-4f && glm::length(v.normal - normal) < 1e-4f)
      return v.occlusion;
  ADD_FAILURE() << "no vertex there";
  return -1.0f;
}

TEST(Primitives, OcclusionDarkensTheFootOfEveryShapeButNeverItsTop) {
  for (const char* key : {"box", "cylinder", "sphere", "capsule:3.00"}) {
    MeshData mesh = BuildPrimitive(key);
    float top = 0.0f, bottom = 1.0f;
    for (const MeshData::Vertex& v : mesh.vertices) {
      EXPECT_GE(v.occlusion, 0.0f) << key;
      EXPECT_LE(v.occlusion, 1.0f) << key;
      // The meshes reach from -0.5 to 0.5 in height, so these limits pick out only the highest and
      // lowest vertices.
      if (v.position.y > 0.499f) top = std::max(top, v.occlusion);
      if (v.position.y < -0.499f) bottom = std::min(bottom, v.occlusion);
    }
    EXPECT_FLOAT_EQ(top, 1.0f) << key << ": convex, so nothing closes the top in";
    EXPECT_LT(bottom, 0.8f) << key;
  }
  for (const MeshData::Vertex& v : BuildPrimitive("plane").vertices)
    EXPECT_FLOAT_EQ(v.occlusion, 1.0f) << "flat ground is open";
}

TEST(Primitives, OcclusionDarkensTheInsideOfAConcaveCorner) {
  // A U, as a dump bed: a floor with a wall at each end. At the same height, a wall's inner
  // face sees the other wall and is darker than its outer face, which sees nothing.
  MeshData u;
  // The floor fills y 0 to 0.2. The walls stand on it up to 1.2, with inner faces at x = -0.8 and
  // 0.8 and outer faces at -1 and 1.
  AppendBox(u, {0.0f, 0.1f, 0.0f}, {2.0f, 0.2f, 1.0f});
  AppendBox(u, {-0.9f, 0.7f, 0.0f}, {0.2f, 1.0f, 1.0f});
  AppendBox(u, {0.9f, 0.7f, 0.0f}, {0.2f, 1.0f, 1.0f});
  // Baking has to wait until all three boxes are in, since each was copied with the occlusion of a
  // box standing alone.
  BakeOcclusion(u);
  // Both samples are top corners of the left wall, at the same height and depth, so only the side
  // they face differs.
  const float inner = OcclusionAt(u, {-0.8f, 1.2f, 0.5f}, {1, 0, 0});
  const float outer = OcclusionAt(u, {-1.0f, 1.2f, 0.5f}, {-1, 0, 0});
  EXPECT_LT(inner, outer - 0.1f);
  EXPECT_FLOAT_EQ(outer, 1.0f) << "the top of an outer face is open";
}

}  // namespace
}  // namespace rh
