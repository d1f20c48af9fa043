/*
 * Tests the icon table, the outline triangulator and the colour shading used for UI icons. Two
 * area helpers measure independently: the signed area inside an outline, and the summed area of
 * its triangles, which must agree when the fill is exact. The icons to check come from IconNames
 * itself, so every listed name must also be found by FindIcon.
 */
#include "engine/ui/Icons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace rh {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Shoelace sum: half the total of the cross products of neighbouring corners, with the modulo
// joining the last corner to the first. With y up it is positive for a counter-clockwise outline
// and negative for a clockwise one.
float OutlineArea(const std::vector<glm::vec2>& o) {
  float a = 0.0f;
  for (size_t i = 0; i < o.size(); ++i) a += Cross(o[i], o[(i + 1) % o.size()]);
  return a / 2.0f;
}

// The area the triangles cover, counting each triangle as unsigned.
float CoveredArea(const std::vector<glm::vec2>& o, const std::vector<uint32_t>& t) {
  float a = 0.0f;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    a += std::abs(Cross(o[t[i + 1]] - o[t[i]], o[t[i + 2]] - o[t[i]])) / 2.0f;
  return a;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  std::stringstream list(IconNames());
  for (std::string name; std::getline(list >> std::ws, name, ',');) names.push_back(name);
  return names;
}

// Triangles that leave part of an outline bare, or spill over it, show as holes or smears; an
// outline that runs out of its box is cut off by the image next to it.
TEST(Icons, EveryLayerIsFilledExactlyAndStaysInItsBox) {
  const std::vector<std::string> names = Names();
  EXPECT_EQ(names.size(), 8u) << IconNames();
  for (const std::string& name : names) {
    const std::vector<IconLayer>* layers = FindIcon(name);
    ASSERT_NE(layers, nullptr) << name;
    ASSERT_FALSE(layers->empty()) << name;
    for (size_t l = 0; l < layers->size(); ++l) {
      const IconLayer& layer = (*layers)[l];
      const std::string at = name + " layer " + std::to_string(l);
      EXPECT_GT(OutlineArea(layer.outline), 0.0f) << at << ": counter-clockwise";
      EXPECT_EQ(layer.triangles.size(), 3 * (layer.outline.size() - 2)) << at;
      EXPECT_NEAR(CoveredArea(layer.outline, layer.triangles), OutlineArea(layer.outline), 1e-5f)
          << at;
      for (glm::vec2 p : layer.outline) {
        EXPECT_LE(std::abs(p.x), 0.5f + 1e-6f) << at;
        EXPECT_LE(std::abs(p.y), 0.5f + 1e-6f) << at;
      }
    }
  }
  EXPECT_EQ(FindIcon("Star"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(FindIcon(""), nullptr);
}

TEST(Icons, TriangulatesConcaveOutlinesOfEitherWinding) {
  // The L is a 2 by 2 square less a 1 by 1 corner: 4 - 1 = 3. The notch cuts a triangle 4 wide and
  // 1.5 deep out of a 4 by 2 box: 8 - 3 = 5.
  const struct {
    const char* what;
    std::vector<glm::vec2> outline;
    float area;
  } cases[] = {
      {"an L, clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 3.0f},
      {"a notch whose deep corner no ear may cross",
       {{0, 0}, {4, 0}, {4, 2}, {2, 0.5f}, {0, 2}},
       5.0f},
      {"a corner on a straight edge", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 2.0f},
      {"too few corners", {{0, 0}, {1, 0}}, 0.0f},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> t = Triangulate(c.outline);
    EXPECT_EQ(t.size() % 3, 0u) << c.what;
    // Only an upper bound, as a corner on a straight edge adds no area and may need no triangle.
    // The size test keeps the unsigned subtraction from wrapping.
    EXPECT_LE(t.size(), c.outline.size() < 3 ? 0 : 3 * (c.outline.size() - 2)) << c.what;
    EXPECT_NEAR(CoveredArea(c.outline, t), c.area, 1e-5f) << c.what;
  }
}

TEST(Icons, ShadesGoTowardsWhiteAboveZeroAndBlackBelow) {
  const glm::vec3 orange(0.8f, 0.4f, 0.0f);
  EXPECT_EQ(Shaded(orange, 0.0f), orange);
  EXPECT_EQ(Shaded(orange, 1.0f), glm::vec3(1.0f));
  EXPECT_EQ(Shaded(orange, -1.0f), glm::vec3(0.0f));
  // Halfway to white: 0.8 + 0.2 * 0.5 = 0.9 for red, 0 + 1 * 0.5 = 0.5 for blue.
  const glm::vec3 half = Shaded(orange, 0.5f);
  EXPECT_FLOAT_EQ(half.r, 0.9f);
  EXPECT_FLOAT_EQ(half.b, 0.5f);
  EXPECT_FLOAT_EQ(Shaded(orange, -0.5f).r, 0.4f);
}

}  // namespace
}  // namespace rh
