#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace rh {

// One filled outline of an icon, in a box of 1 x 1 around the origin (y up), in a shade of the
// colour the icon is drawn in.
struct IconLayer {
  std::vector<glm::vec2> outline;   // counter-clockwise, not crossing itself
  std::vector<uint32_t> triangles;  // three indices into `outline` a triangle, filling it
  float shade = 0.0f;  // 0 the colour itself; towards white above 0, towards black below
};

// The layers of the named icon (coin, star, lock, pause, soundOn, soundOff, gift, truck),
// painted in order; null for a name that is none of them.
const std::vector<IconLayer>* FindIcon(std::string_view name);
// The icons' names, for messages.
std::string IconNames();

glm::vec3 Shaded(const glm::vec3& colour, float shade);

// Triangles filling a simple polygon (either winding), as indices into it; a polygon with
// fewer than three corners gives none.
std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& outline);

}  // namespace rh
