/*
 * Builds a fixed set of vector icons in code and hands them out by name. Shape helpers return
 * closed outlines in the unit box, Add winds and triangulates each one, and BuildIcons stacks the
 * layers back to front in a map. The map is made on first use and never changed afterwards, so the
 * pointers from FindIcon stay valid. Triangulate and Shaded keep no state and work on any caller's
 * data.
 */
#include "engine/ui/Icons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace rh {

namespace {

constexpr float kPi = 3.14159265f;
using Outline = std::vector<glm::vec2>;

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counter-clockwise with y up; the modulo joins the last corner to the
// first. The unit square from (0, 0) sums to 2 and gives 1.
float SignedArea(const Outline& o) {
  float a = 0.0f;
  for (size_t i = 0; i < o.size(); ++i) a += Cross(o[i], o[(i + 1) % o.size()]);
  return a / 2.0f;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, which keeps Triangulate
// from cutting along a line that touches another corner.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// The first point is not repeated at the end, since outlines close themselves.
Outline Ellipse(glm::vec2 centre, glm::vec2 radius, float turn = 0.0f, int segments = 48) {
  Outline o;
  const glm::vec2 u(std::cos(turn), std::sin(turn)), v(-u.y, u.x);
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    o.push_back(centre + u * (std::cos(a) * radius.x) + v * (std::sin(a) * radius.y));
  }
  return o;
}

Outline Circle(glm::vec2 centre, float radius) {
  return Ellipse(centre, {radius, radius});
}

// A band between two radii from angle a0 to a1 (radians, a0 < a1): a sound wave, a shackle.
Outline Arc(glm::vec2 centre, float inner, float outer, float a0, float a1, int segments = 16) {
  Outline o;
  for (int i = 0; i <= segments; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    o.push_back(centre + outer * glm::vec2(std::cos(a), std::sin(a)));
  }
  // Coming back along the inner radius makes the band one closed outline: with 16 segments, points
  // 0 to 16 are the outer edge and 17 to 33 the inner.
  for (int i = segments; i >= 0; --i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    o.push_back(centre + inner * glm::vec2(std::cos(a), std::sin(a)));
  }
  return o;
}

Outline Star(glm::vec2 centre, float outer, float inner) {
  Outline o;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up; even ones are tips, odd ones notches.
    float a = kPi / 2.0f + kPi * static_cast<float>(i) / 5.0f;
    o.push_back(centre + (i % 2 ? inner : outer) * glm::vec2(std::cos(a), std::sin(a)));
  }
  return o;
}

Outline RoundedBox(glm::vec2 lo, glm::vec2 hi, float r) {
  Outline o;
  const glm::vec2 corners[] = {
      {hi.x - r, lo.y + r}, {hi.x - r, hi.y - r}, {lo.x + r, hi.y - r}, {lo.x + r, lo.y + r}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= 4; ++i) {
      // Corner c sweeps the quarter turn from (c - 1) * 90 degrees, so c = 0, the lower right,
      // runs from -90 to 0. The corners must stay in this order for the outline to run
      // counter-clockwise.
      float a = kPi * (static_cast<float>(c) - 1.0f + static_cast<float>(i) / 4.0f) / 2.0f;
      o.push_back(corners[c] + r * glm::vec2(std::cos(a), std::sin(a)));
    }
  return o;
}

// A bar of `length` by `thickness` turned by `turn` about its centre.
Outline Bar(glm::vec2 centre, float length, float thickness, float turn) {
  const glm::vec2 u = glm::vec2(std::cos(turn), std::sin(turn)) * (length / 2.0f);
  // u is half the length, so the ratio leaves v half the thickness: 0.36 by 0.09 gives 0.18 * 0.25
  // = 0.045. The length must not be 0.
  const glm::vec2 v = glm::vec2(-u.y, u.x) * (thickness / length);
  return {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
}

// The speaker both sound icons share: a box and its cone.
Outline Speaker() {
  return {{-0.46f, -0.14f}, {-0.26f, -0.14f}, {-0.02f, -0.38f},
          {-0.02f, 0.38f},  {-0.26f, 0.14f},  {-0.46f, 0.14f}};
}

using Layers = std::vector<IconLayer>;

void Add(Layers& layers, Outline outline, float shade = 0.0f) {
  // Must come before Triangulate, whose indices refer to the corner order that is stored.
  if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
  IconLayer layer;
  layer.triangles = Triangulate(outline);
  layer.outline = std::move(outline);
  layer.shade = shade;
  layers.push_back(std::move(layer));
}

// Drawn for a box of 1 x 1: each fills it as far as its own proportions let it.
std::map<std::string, Layers, std::less<>> BuildIcons() {
  std::map<std::string, Layers, std::less<>> icons;

  Layers& star = icons["star"];
  Add(star, Star({0.0f, 0.0f}, 0.5f, 0.21f));
  // Same 0.42 ratio of notch to tip as the star below it, so the two keep the same shape.
  Add(star, Star({0.0f, 0.015f}, 0.3f, 0.126f), 0.3f);

  Layers& coin = icons["coin"];
  Add(coin, Circle({0.0f, 0.0f}, 0.5f), -0.25f);
  Add(coin, Circle({0.0f, 0.0f}, 0.41f));
  Add(coin, Arc({0.0f, 0.0f}, 0.3f, 0.36f, 0.6f, 2.2f), 0.45f);
  Add(coin, Star({0.0f, -0.01f}, 0.2f, 0.085f), -0.3f);

  Layers& lock = icons["lock"];
  Outline shackle = Arc({0.0f, 0.18f}, 0.17f, 0.28f, 0.0f, kPi);
  // The legs run down into the body.
  shackle.insert(shackle.begin(), glm::vec2(0.28f, 0.0f));
  shackle.push_back({0.17f, 0.0f});
  // Index 18 lies just past the right foot and the 17 outer points, where the outline turns to the
  // inner edge. It depends on Arc's default of 16 segments. The feet at y = 0 are hidden by the
  // body, which is painted later and reaches up to 0.1.
  shackle.insert(shackle.begin() + 1 + 17,
                 std::initializer_list<glm::vec2>{{-0.28f, 0.0f}, {-0.17f, 0.0f}});
  Add(lock, shackle, -0.15f);
  Add(lock, RoundedBox({-0.38f, -0.48f}, {0.38f, 0.1f}, 0.07f));
  Add(lock, Circle({0.0f, -0.14f}, 0.075f), -0.7f);
  Add(lock, {{-0.035f, -0.15f}, {0.035f, -0.15f}, {0.05f, -0.34f}, {-0.05f, -0.34f}}, -0.7f);

  Layers& pause = icons["pause"];
  // Light bars on a plate: a label of the plate's colour (the button's "II") vanishes into
  // the plate between them.
  Add(pause, RoundedBox({-0.4f, -0.4f}, {0.4f, 0.4f}, 0.1f));
  Add(pause, RoundedBox({-0.31f, -0.26f}, {-0.15f, 0.26f}, 0.03f), 0.92f);
  Add(pause, RoundedBox({0.15f, -0.26f}, {0.31f, 0.26f}, 0.03f), 0.92f);

  Layers& soundOn = icons["soundOn"];
  Add(soundOn, Speaker());
  Add(soundOn, Arc({-0.02f, 0.0f}, 0.14f, 0.23f, -0.8f, 0.8f));
  Add(soundOn, Arc({-0.02f, 0.0f}, 0.32f, 0.41f, -0.85f, 0.85f));

  Layers& soundOff = icons["soundOff"];
  Add(soundOff, Speaker());
  // Two layers, because a cross drawn as one outline of two bars would cross itself.
  Add(soundOff, Bar({0.27f, 0.0f}, 0.36f, 0.09f, kPi / 4.0f));
  Add(soundOff, Bar({0.27f, 0.0f}, 0.36f, 0.09f, -kPi / 4.0f));

  Layers& gift = icons["gift"];
  // The bow's loops go first so that the lid covers their lower ends.
  Add(gift, Ellipse({-0.14f, 0.35f}, {0.15f, 0.085f}, 0.45f), 0.35f);
  Add(gift, Ellipse({0.14f, 0.35f}, {0.15f, 0.085f}, -0.45f), 0.35f);
  Add(gift, RoundedBox({-0.42f, -0.48f}, {0.42f, 0.1f}, 0.03f), -0.12f);
  Add(gift, RoundedBox({-0.48f, 0.08f}, {0.48f, 0.28f}, 0.03f));
  Add(gift, {{-0.07f, -0.48f}, {0.07f, -0.48f}, {0.07f, 0.28f}, {-0.07f, 0.28f}}, 0.55f);
  Add(gift, Circle({0.0f, 0.31f}, 0.06f), 0.55f);

  Layers& truck = icons["truck"];
  // A tipper lorry facing right: the load bed, the cab, the chassis, the wheels.
  Add(truck, {{-0.44f, -0.06f}, {0.06f, -0.06f}, {0.12f, 0.34f}, {-0.5f, 0.34f}}, -0.1f);
  Add(truck, {{0.14f, -0.16f}, {0.48f, -0.16f}, {0.48f, 0.06f}, {0.38f, 0.24f}, {0.14f, 0.24f}});
  Add(truck, {{0.2f, 0.06f}, {0.41f, 0.06f}, {0.35f, 0.17f}, {0.2f, 0.17f}}, 0.65f);
  Add(truck, RoundedBox({-0.47f, -0.2f}, {0.48f, -0.06f}, 0.02f), -0.35f);
  // The wheels follow the chassis so that they overlap its lower edge.
  for (float x : {-0.28f, 0.3f}) {
    Add(truck, Circle({x, -0.24f}, 0.13f), -0.8f);
    Add(truck, Circle({x, -0.24f}, 0.05f), 0.2f);
  }
  return icons;
}

const std::map<std::string, Layers, std::less<>>& Icons() {
  static const auto icons = BuildIcons();
  return icons;
}

}  // namespace

const std::vector<IconLayer>* FindIcon(std::string_view name) {
  // The map's std::less<> lets find take the string_view without building a string; case must
  // match.
  auto it = Icons().find(name);
  return it == Icons().end() ? nullptr : &it->second;
}

std::string IconNames() {
  std::string names;
  for (const auto& [name, layers] : Icons()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

glm::vec3 Shaded(const glm::vec3& colour, float shade) {
  return shade >= 0.0f ? colour + (glm::vec3(1.0f) - colour) * shade : colour * (1.0f + shade);
}

std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& outline) {
  std::vector<uint32_t> out;
  if (outline.size() < 3) return out;
  // Ear clipping: cut off a convex corner with no other corner inside it, until three are
  // left. Small outlines only, so the quadratic search does not matter.
  std::vector<uint32_t> left(outline.size());
  std::iota(left.begin(), left.end(), 0u);
  // Reverses the index list, not the outline, so the results still refer to the caller's order
  // while the tests below see counter-clockwise corners.
  if (SignedArea(outline) < 0.0f) std::reverse(left.begin(), left.end());
  // Each pass removes one corner or returns, so the loop ends. A convex square 0, 1, 2, 3 gives
  // {3, 0, 1} here and {1, 2, 3} after the loop.
  while (left.size() > 3) {
    const size_t n = left.size();
    bool cut = false;
    for (size_t i = 0; i < n && !cut; ++i) {
      const uint32_t a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
      const float turn = Cross(outline[b] - outline[a], outline[c] - outline[b]);
      if (std::abs(turn) < 1e-9f) {
        // A corner on a straight line encloses nothing.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        cut = true;
        break;
      }
      // A reflex corner: its triangle would lie outside the polygon.
      if (turn < 0.0f) continue;
      bool empty = true;
      // Corners at the same position as a, b or c are skipped too; they would count as inside and
      // block a usable ear.
      for (uint32_t p : left)
        if (p != a && p != b && p != c && outline[p] != outline[a] && outline[p] != outline[b] &&
            outline[p] != outline[c] && InTriangle(outline[p], outline[a], outline[b], outline[c]))
          empty = false;
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) return out;  // crosses itself: what was cut so far
  }
  out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

}  // namespace rh
