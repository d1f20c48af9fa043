/*
 * Checks which boxes and spheres a Frustum keeps, given nothing but a projection or
 * view-projection matrix. Each test builds one frustum and asks it about shapes just inside and
 * just outside its planes: boxes as model matrices of a unit cube, spheres as a centre and a
 * radius. The same queries are tried on a perspective view and on an orthographic one.
 */
#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace rh {
namespace {

// A camera at the origin looking down -z, 90 degrees wide and high, from 1 to 100 m.
glm::mat4 Camera() {
  // With no view matrix, world and eye space are the same, and the side planes lie where |x| or
  // |y| equals -z.
  return glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
}

// The cube is scaled first, then turned, then moved, so a long box stays rectangular when turned.
// The size is the full extent, half of it on each side of `at`.
glm::mat4 Box(glm::vec3 at, glm::vec3 size, float yawDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, size);
}

TEST(Frustum, KeepsEveryBoxThatReachesInsideAndDropsTheRest) {
  // The beam reaches 6 m either way from x = 14, z = -10. Turned by -45 degrees, one end lies near
  // x = 9.8, z = -14.2, inside the right plane. Turned by 45 it runs parallel to that plane, about
  // 2.8 m outside.
  struct Case {
    const char* what;
    glm::mat4 model;
    bool touches;
  } cases[] = {
      {"straight ahead", Box({0, 0, -10}, glm::vec3(1)), true},
      {"behind the camera", Box({0, 0, 10}, glm::vec3(1)), false},
      {"beyond the far plane", Box({0, 0, -102}, glm::vec3(2)), false},
      {"reaching over the far plane", Box({0, 0, -100.5f}, glm::vec3(2)), true},
      {"nearer than the near plane", Box({0, 0, -0.2f}, glm::vec3(0.5f)), false},
      // At 10 m ahead the view is 10 m to each side.
      {"just off to the right", Box({12.5f, 0, -10}, glm::vec3(1.9f)), false},
      {"its edge over the right side", Box({12.5f, 0, -10}, glm::vec3(3.2f)), true},
      {"above the view", Box({0, 13, -10}, glm::vec3(2)), false},
      // The centre is outside; the box, long and turned, reaches in.
      {"a long beam turned into view", Box({14, 0, -10}, {12, 1, 1}, -45.0f), true},
      {"the same beam turned along the side", Box({14, 0, -10}, {12, 1, 1}, 45.0f), false},
      {"a ground plane under the camera", Box({0, -2, 0}, {200, 1, 200}), true},
  };
  const Frustum frustum(Camera());
  for (const Case& c : cases) EXPECT_EQ(frustum.TouchesUnitBox(c.model), c.touches) << c.what;
}

TEST(Frustum, KeepsSpheresThatReachInside) {
  // For the spheres on the left, the centre lies 2 / sqrt(2), about 1.41 m, outside the slanted
  // plane, so a radius of 1 misses and 1.5 reaches in.
  struct Case {
    const char* what;
    glm::vec3 centre;
    float radius;
    bool touches;
  } cases[] = {
      {"ahead", {0, 0, -50}, 0.5f, true},
      {"behind", {0, 0, 5}, 0.5f, false},
      {"off to the left", {-12, 0, -10}, 1.0f, false},
      {"over the left side", {-12, 0, -10}, 1.5f, true},
  };
  const Frustum frustum(Camera());
  for (const Case& c : cases) EXPECT_EQ(frustum.Touches(c.centre, c.radius), c.touches) << c.what;
}

// The shadow pass culls to the light's orthographic box the same way.
TEST(Frustum, ABoxLikeTheLightsKeepsOnlyWhatIsInIt) {
  // The light stands at y = 20 and looks straight down, so depth 0 to 50 covers y from 20 to -30.
  // The up vector must not be parallel to that view, hence -z.
  const glm::mat4 light = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 50.0f) *
                          glm::lookAt(glm::vec3(0, 20, 0), glm::vec3(0), glm::vec3(0, 0, -1));
  const Frustum frustum(light);
  EXPECT_TRUE(frustum.TouchesUnitBox(Box({5, 0, 5}, glm::vec3(1))));
  // This box spans x 9.9 to 10.9 and crosses the side at 10, while the next one begins at 11.5.
  EXPECT_TRUE(frustum.TouchesUnitBox(Box({10.4f, 0, 0}, glm::vec3(1))));
  EXPECT_FALSE(frustum.TouchesUnitBox(Box({12, 0, 0}, glm::vec3(1))));
  EXPECT_FALSE(frustum.TouchesUnitBox(Box({0, 25, 0}, glm::vec3(1))));
  EXPECT_FALSE(frustum.TouchesUnitBox(Box({0, -31, 0}, glm::vec3(1))));
}

}  // namespace
}  // namespace rh
