/*
 * Builds closed triangle meshes for boxes, cylinders, pushed-out outlines and turned profiles. The
 * public functions work out positions and outward normals, and the helpers append them to one
 * growing mesh, so indices count from the vertex total at the time a piece starts. Triangle order
 * is settled in one place from the normals, which therefore have to be right before a triangle is
 * added. Pieces do not share vertices with each other, which keeps their edges hard in the
 * lighting.
 */
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rh {
namespace {

constexpr float kPi = 3.14159265358979f;

uint32_t AddVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n) {
  m.vertices.push_back({p, n});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Winds the triangle to face the way its vertices' normals do, so callers need not.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const auto& v = m.vertices;
  glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
  glm::vec3 normals = v[a].normal + v[b].normal + v[c].normal;
  // The cross product points to the side from which a, b, c run counter-clockwise; if that is
  // against the summed normals, swapping two corners turns the triangle over.
  if (glm::dot(face, normals) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat convex polygon of a convex solid around the origin, lit as one face.
void AddConvexFace(MeshData& m, const std::vector<glm::vec3>& points) {
  glm::vec3 centre(0.0f);
  for (const glm::vec3& p : points) centre += p / static_cast<float>(points.size());
  // The first three points set the plane, so they must not lie on one line. Their order may give
  // either direction; because the origin is inside the solid, the direction that agrees with the
  // face's centre is the outward one.
  glm::vec3 n = glm::normalize(glm::cross(points[1] - points[0], points[2] - points[0]));
  if (glm::dot(n, centre) < 0.0f) n = -n;
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (const glm::vec3& p : points) AddVertex(m, p, n);
  for (uint32_t i = 1; i + 1 < points.size(); ++i) AddTriangle(m, base, base + i, base + i + 1);
}

// Sums the cross products of neighbouring corners: positive for counter-clockwise, negative for
// clockwise. The square (0,0), (1,0), (1,1), (0,1) gives 1.
float SignedArea(const std::vector<glm::vec2>& poly) {
  float area = 0.0f;
  for (size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 &a = poly[i], &b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2.0f;
}

// Twice the signed area of the triangle o, a, b: above zero when the path turns left at a, zero
// when the three are in line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so a corner touching a
// candidate ear also stops it from being cut.
bool Inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Triangles of a counter-clockwise simple polygon, by cutting off ears.
std::vector<std::array<uint32_t, 3>> Triangulate(const std::vector<glm::vec2>& poly) {
  std::vector<uint32_t> left(poly.size());
  for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
  std::vector<std::array<uint32_t, 3>> out;
  size_t guard = 0;
  while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
    const size_t n = left.size();
    bool cut = false;
    for (size_t i = 0; i < n && !cut; ++i) {
      uint32_t a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
      // Corners on a straight line are passed over too, as cutting them would give a triangle
      // without area.
      if (Cross(poly[a], poly[b], poly[c]) <= 0.0f) continue;  // a reflex corner
      bool empty = true;
      for (uint32_t k : left)
        if (k != a && k != b && k != c && Inside(poly[k], poly[a], poly[b], poly[c])) empty = false;
      if (!empty) continue;
      out.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) break;  // not simple: what is left is fanned
  }
  // Also makes the last triangle of an ordinary run. For a square the loop cuts {3, 0, 1}, leaving
  // 1, 2, 3 for this line.
  for (size_t i = 1; i + 1 < left.size(); ++i) out.push_back({left[0], left[i], left[i + 1]});
  return out;
}

void AddDisc(MeshData& m, float radius, float y, float ny, int segments) {
  const uint32_t centre = AddVertex(m, {0.0f, y, 0.0f}, {0.0f, ny, 0.0f});
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0.0f, ny, 0.0f});
  }
  for (int i = 0; i < segments; ++i)
    AddTriangle(m, centre, centre + 1 + static_cast<uint32_t>(i),
                centre + 1 + static_cast<uint32_t>((i + 1) % segments));
}

}  // namespace

MeshData BevelledBox(const glm::vec3& size, float bevel) {
  const glm::vec3 h = size / 2.0f;
  // Staying under half the shortest side keeps the flat part of each face from vanishing or
  // crossing over. Size (1, 2, 3) with bevel 1 is held to 0.49, so `in` is (0.01, 0.51, 1.01).
  const float b = std::clamp(bevel, 0.0f, 0.49f * std::min({size.x, size.y, size.z}));
  const glm::vec3 in = h - b;
  MeshData m;
  auto point = [](int axis, float along, int other, float o, int third, float t) {
    glm::vec3 p;
    p[axis] = along;
    p[other] = o;
    p[third] = t;
    return p;
  };
  for (int a = 0; a < 3; ++a) {
    // Pairing each axis only with the next one visits x-y, y-z and z-x once each, so the four sign
    // choices per pair give the 12 edges without doubles.
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      // The face across axis a.
      AddConvexFace(
          m, {point(a, s * h[a], u, -in[u], v, -in[v]), point(a, s * h[a], u, in[u], v, -in[v]),
              point(a, s * h[a], u, in[u], v, in[v]), point(a, s * h[a], u, -in[u], v, in[v])});
      // With no bevel the cut faces would have no area, and so no normal to compute.
      if (b <= 0.0f) continue;
      // The cut edge between this face and the one across axis u, running along v.
      for (float su : {-1.0f, 1.0f})
        AddConvexFace(m, {point(a, s * h[a], u, su * in[u], v, -in[v]),
                          point(a, s * h[a], u, su * in[u], v, in[v]),
                          point(a, s * in[a], u, su * h[u], v, in[v]),
                          point(a, s * in[a], u, su * h[u], v, -in[v])});
    }
  }
  if (b > 0.0f)
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of `corner` picks the sign on one axis: 5 is binary 101, giving (+, -, +).
      const glm::vec3 s(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                        corner & 4 ? 1.0f : -1.0f);
      AddConvexFace(m, {s * glm::vec3(h.x, in.y, in.z), s * glm::vec3(in.x, h.y, in.z),
                        s * glm::vec3(in.x, in.y, h.z)});
    }
  return m;
}

MeshData CappedCylinder(float radius, float height, int segments) {
  // Listed from bottom to top so that Lathe points the side normals away from the axis.
  return Lathe({{radius, -height / 2.0f}, {radius, height / 2.0f}}, segments);
}

MeshData Extrusion(const std::vector<glm::vec2>& outline, float depth) {
  MeshData m;
  if (outline.size() < 3) return m;
  std::vector<glm::vec2> poly = outline;
  // Both the wall normals below and Triangulate rely on counter-clockwise order.
  if (SignedArea(poly) < 0.0f) std::reverse(poly.begin(), poly.end());
  const float z = depth / 2.0f;
  for (size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const glm::vec2 d = b - a;
    // A repeated corner, such as a last point equal to the first, has no direction to take a
    // normal from and needs no wall.
    if (glm::length(d) < 1e-6f) continue;
    // Counter-clockwise, the inside is on the left: out is to the right.
    const glm::vec3 n = glm::normalize(glm::vec3(d.y, -d.x, 0.0f));
    const uint32_t p = AddVertex(m, {a, -z}, n), q = AddVertex(m, {b, -z}, n);
    const uint32_t r = AddVertex(m, {b, z}, n), s = AddVertex(m, {a, z}, n);
    AddTriangle(m, p, q, r);
    AddTriangle(m, p, r, s);
  }
  // The same triangles serve both caps; AddTriangle reverses them for the one facing -z.
  const auto triangles = Triangulate(poly);
  for (float side : {-1.0f, 1.0f}) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const glm::vec2& p : poly) AddVertex(m, {p, side * z}, {0.0f, 0.0f, side});
    for (const auto& t : triangles) AddTriangle(m, base + t[0], base + t[1], base + t[2]);
  }
  return m;
}

MeshData Lathe(const std::vector<glm::vec2>& profile, int segments) {
  MeshData m;
  if (profile.size() < 2) return m;
  segments = std::max(segments, 3);
  // Each stretch of the profile gets rings of its own: hard edges where the profile bends.
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const glm::vec2 a = profile[i], b = profile[i + 1];
    const glm::vec2 d = b - a;
    if (glm::length(d) < 1e-6f) continue;
    // Walking up at a fixed radius, d = (0, h) gives (1, 0), away from the axis; walking down
    // gives (-1, 0), as the inner wall of a tube needs.
    const glm::vec2 out = glm::normalize(glm::vec2(d.y, -d.x));  // (radial, up)
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (int k = 0; k <= segments; ++k) {
      // The extra last column repeats the first; the remainder brings its angle back to exactly 0,
      // so the seam closes without a rounding gap.
      const float t = 2.0f * kPi * static_cast<float>(k % segments) / static_cast<float>(segments);
      const float c = std::cos(t), s = std::sin(t);
      const glm::vec3 n(out.x * c, out.y, out.x * s);
      AddVertex(m, {a.x * c, a.y, a.x * s}, n);
      AddVertex(m, {b.x * c, b.y, b.x * s}, n);
    }
    for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k) {
      // Around the quad: p and q are a and b in this column, s and r are a and b in the next.
      const uint32_t p = base + 2 * k, q = p + 1, r = p + 3, s = p + 2;
      // Where an end lies on the axis its two columns meet in one point, so the triangle with an
      // edge there is left out; a cone keeps one per segment.
      if (a.x > 1e-6f) AddTriangle(m, p, q, s);
      if (b.x > 1e-6f) AddTriangle(m, q, r, s);
    }
  }
  const glm::vec2 first = profile.front(), last = profile.back();
  if (glm::length(first - last) > 1e-6f) {
    // The lower end's cap faces down and the upper end's faces up, whichever way the profile was
    // walked. An end on the axis leaves no hole to close.
    if (first.x > 1e-6f) AddDisc(m, first.x, first.y, first.y <= last.y ? -1.0f : 1.0f, segments);
    if (last.x > 1e-6f) AddDisc(m, last.x, last.y, last.y >= first.y ? 1.0f : -1.0f, segments);
  }
  return m;
}

}  // namespace rh
