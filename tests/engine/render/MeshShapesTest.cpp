#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/MeshShapes.h"

namespace rh {
namespace {

constexpr float kPi = 3.14159265358979f;

// Positions rounded to a grid, so that the copies a flat-lit mesh keeps of a corner meet.
std::tuple<long, long, long> Cell(const glm::vec3& p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// A closed surface wound one way: every edge a triangle walks from one corner to the next is
// walked back by exactly one other triangle.
void ExpectClosed(const MeshData& m, const std::string& what) {
  std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      auto a = Cell(m.vertices[m.indices[t + k]].position);
      auto b = Cell(m.vertices[m.indices[t + (k + 1) % 3]].position);
      if (a != b) ++edges[{a, b}];
    }
  int open = 0;
  for (const auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1) ++open;
  }
  EXPECT_EQ(open, 0) << what << ": edges not shared once each way";
}

// The enclosed volume, by the divergence theorem: positive when the faces are wound outward.
float Volume(const MeshData& m) {
  double v = 0.0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::vec3 a = m.vertices[m.indices[t]].position,
                    b = m.vertices[m.indices[t + 1]].position,
                    c = m.vertices[m.indices[t + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Each triangle's vertex normals point the way its winding faces.
void ExpectNormalsWithWinding(const MeshData& m, const std::string& what) {
  int against = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
               &c = m.vertices[m.indices[t + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-9f) continue;
    for (const auto* v : {&a, &b, &c})
      if (glm::dot(v->normal, face) <= 0.0f) ++against;
  }
  EXPECT_EQ(against, 0) << what << ": normals against their faces";
}

struct ShapeCase {
  std::string name;
  std::function<MeshData()> build;
  float volume;     // what the shape should hold
  float tolerance;  // share of it
  bool convex;      // then every normal also points away from the middle
};

TEST(MeshShapes, EveryShapeIsClosedWithOutwardNormalsAndHoldsItsVolume) {
  const float ngon16 = 0.5f * 16.0f * std::sin(2.0f * kPi / 16.0f);  // area of a unit 16-gon
  const ShapeCase cases[] = {
      {"plain box",
       [] {
         return BevelledBox({2, 3, 4}, 0.0f);
       },
       24.0f, 1e-4f, true},
      // Cut e deep, each of the 12 edges loses a half-square prism along its uncut length, and
      // each corner keeps a sixth of its e-cube: here e = 0.2, uncut lengths 1.6, 2.6 and 3.6.
      {"bevelled box",
       [] {
         return BevelledBox({2, 3, 4}, 0.2f);
       },
       24.0f - 4 * 0.02f * (1.6f + 2.6f + 3.6f) - 8 * 0.008f * 5 / 6, 1e-4f, true},
      {"bevel past the thinnest side",
       [] {
         return BevelledBox({0.2f, 3, 4}, 5.0f);
       },
       0.0f, 0.0f, true},
      {"cylinder", [] { return CappedCylinder(0.5f, 2.0f, 16); }, ngon16 * 0.25f * 2.0f, 1e-3f,
       true},
      {"L extrusion (concave)",
       [] {
         return Extrusion({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 0.5f);
       },
       4.0f * 0.5f, 1e-4f, false},
      {"clockwise outline",
       [] {
         return Extrusion({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2.0f);
       },
       2.0f, 1e-4f, false},
      {"cone lathe",
       [] {
         return Lathe({{0, 0}, {1, 0}, {0, 1}}, 16);
       },
       ngon16 / 3.0f, 1e-3f, true},
      {"open-ended lathe gets caps",
       [] {
         return Lathe({{1, 0}, {1, 1}}, 16);
       },
       ngon16, 1e-3f, true},
      // A tube of square section, 0.5 to 1 out and 1 high: a closed ring, no caps.
      {"tyre lathe",
       [] {
         return Lathe({{0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 0}}, 16);
       },
       ngon16 * 0.75f, 1e-3f, false},
  };
  for (const ShapeCase& c : cases) {
    MeshData m = c.build();
    ASSERT_FALSE(m.indices.empty()) << c.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << c.name;
    ExpectClosed(m, c.name);
    ExpectNormalsWithWinding(m, c.name);
    if (c.volume > 0.0f) {
      EXPECT_NEAR(Volume(m), c.volume, c.volume * c.tolerance) << c.name;
    }
    EXPECT_GT(Volume(m), 0.0f) << c.name << ": wound inside out";
    for (const auto& v : m.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
      EXPECT_EQ(v.colour, glm::vec4(1.0f)) << c.name;
      if (c.convex) {
        EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << c.name << " normal inward";
      }
    }
  }
}

TEST(MeshShapes, TheBevelCutsTheCornersButKeepsTheSize) {
  MeshData m = BevelledBox({2, 3, 4}, 0.3f);
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    // No vertex stands out at a corner of the uncut box: at most one of its sides is reached.
    const glm::vec3 out = glm::abs(v.position) - glm::vec3(1, 1.5f, 2) + 0.3f;
    EXPECT_LE(out.x + out.y + out.z, 0.3f + 1e-5f) << v.position.x << " " << v.position.y;
  }
  EXPECT_EQ(hi - lo, glm::vec3(2, 3, 4));
}

}  // namespace
}  // namespace rh
