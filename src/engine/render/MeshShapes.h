#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Primitives.h"

namespace rh {

// Closed shapes to build models from: white, every face counter-clockwise seen from outside
// with its normals pointing out.

// A box of `size` around the origin whose edges and corners are cut off `bevel` deep.
MeshData BevelledBox(const glm::vec3& size, float bevel);

// A cylinder along y around the origin, `segments` around, with flat caps.
MeshData CappedCylinder(float radius, float height, int segments = 16);

// A simple polygon in x-y (either winding) pushed `depth` along z, from -depth/2 to depth/2,
// with flat caps.
MeshData Extrusion(const std::vector<glm::vec2>& outline, float depth);

// A profile of (radius, height) points turned about y, `segments` around. Walk it with the
// solid on its right (up the outside, down the inside); an end off the axis gets a flat cap,
// unless the profile returns to its first point and so closes on itself (a tyre).
MeshData Lathe(const std::vector<glm::vec2>& profile, int segments = 16);

}  // namespace rh
