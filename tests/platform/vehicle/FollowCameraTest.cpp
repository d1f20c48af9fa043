// The chase camera: where it sits behind a plain machine, and the orbit view of a machine with
// an arm, whose view takes in every shown part.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/vehicle/FollowCamera.h"

namespace rockhaul::vehicle {
namespace {

void ExpectNear(const glm::vec3& got, const glm::vec3& want, const char* what) {
  EXPECT_LT(glm::distance(got, want), 1e-3f)
      << what << ": (" << got.x << ", " << got.y << ", " << got.z << ") vs (" << want.x << ", "
      << want.y << ", " << want.z << ")";
}

class Chase : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    machine.transform().localPosition = {5, 0, -3};
    machine.transform().setLocalEulerAngles({0, 90, 0});  // facing +x
    cam.target = &machine;
  }
  // Where the camera looks: along its forward axis, at the distance of `point`.
  glm::vec3 LookedAt(const glm::vec3& point) const {
    const rh::Transform& t = cam.transform();
    return t.position() + t.forward() * glm::distance(t.position(), point);
  }

  rh::Engine engine;
  rh::GameObject& machine = engine.CreateObject("Machine");
  rh::GameObject& camObject = engine.CreateObject("Camera");
  FollowCamera& cam = camObject.AddComponent<FollowCamera>();
};

TEST_F(Chase, SitsBehindAndAboveAPlainMachineOnTheFirstFrame) {
  cam.LateFollow(1.0f / 60);
  EXPECT_EQ(cam.followed(), &machine);
  glm::vec3 look =
      glm::vec3(5, 0, -3) + glm::vec3(0, cam.lookHeight, 0) + glm::vec3(1, 0, 0) * cam.lookAhead;
  ExpectNear(cam.transform().position(), look + glm::vec3(-cam.distance, cam.height, 0),
             "camera place");
  ExpectNear(LookedAt(look), look, "looks at");
}

// The arm's parts are rotated and scaled under each other; the view centres on the mean of the
// machine and its shown parts and stands back by the furthest part's reach. A hidden part and
// everything under it do not count.
TEST_F(Chase, OrbitViewTakesInEveryShownPartOfTheArm) {
  rh::GameObject& boom = machine.CreateChild("Boom");
  boom.transform().localPosition = {0, 2, 1};
  boom.transform().setLocalEulerAngles({-30, 40, 0});
  boom.transform().localScale = {1, 1, 3};
  rh::GameObject& hook = boom.CreateChild("Hook");
  hook.transform().localPosition = {0, 0, 2};
  hook.transform().setLocalEulerAngles({0, 0, 25});
  rh::GameObject& block = hook.CreateChild("Block");
  block.transform().localPosition = {0.5f, -1, 0};
  rh::GameObject& stowed = machine.CreateChild("Stowed");
  stowed.transform().localPosition = {0, 0, 40};
  stowed.CreateChild("Under").transform().localPosition = {0, 0, 40};
  stowed.SetActive(false);
  cam.orbitFor.emplace_back(&machine);

  cam.LateFollow(1.0f / 60);
  glm::vec3 origin = machine.transform().position();
  glm::vec3 parts[] = {boom.transform().position(), hook.transform().position(),
                       block.transform().position()};
  glm::vec3 focus = origin;
  float reach = 0.0f;
  for (const glm::vec3& p : parts) {
    focus += p;
    reach = std::max(reach, glm::distance(p, origin));
  }
  focus /= 4.0f;
  glm::vec3 look = focus + glm::vec3(0, cam.lookHeight, 0);
  float yaw = glm::half_pi<float>() - glm::radians(cam.orbitAngle);
  glm::vec3 behind(-std::sin(yaw), 0, -std::cos(yaw));
  glm::vec3 want =
      look + behind * (cam.orbitDistance + reach) + glm::vec3(0, cam.orbitHeight + reach * 0.3f, 0);
  ExpectNear(cam.transform().position(), want, "orbit place");
  ExpectNear(LookedAt(look), look, "orbit looks at");
  EXPECT_GT(reach, 6.0f);  // the block, well out on the scaled boom
}

}  // namespace
}  // namespace rockhaul::vehicle
