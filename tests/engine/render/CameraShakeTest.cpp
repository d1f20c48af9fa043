// A camera shake moves only the drawing: its offset rises, dies away in scaled time and never
// touches a transform or the state hash.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraShake.h"
#include "testing/StateHash.h"

namespace rh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(CameraShake, DiesAwayInScaledTimeAndLeavesTheCameraAndTheHash) {
  RegisterRenderComponents();
  Engine engine;
  GameObject& eye = engine.CreateObject("Eye");
  eye.transform().localPosition = {3.0f, 4.0f, 5.0f};
  CameraShake& shake = eye.AddComponent<CameraShake>();
  engine.Frame(kFrame);
  const uint64_t still = rockhaul::StateHash(engine);
  EXPECT_EQ(shake.offset(), glm::vec3(0.0f));

  shake.Shake(0.5f, 0.4f);
  float most = 0.0f;
  for (int i = 0; i < 12; ++i) {
    engine.Frame(kFrame);
    const float now = glm::length(shake.offset());
    EXPECT_LE(now, 0.4f * 1.2f);
    most = std::max(most, now);
  }
  EXPECT_GT(most, 0.05f) << "it shook";
  EXPECT_EQ(rockhaul::StateHash(engine), still);
  EXPECT_EQ(eye.transform().localPosition, glm::vec3(3.0f, 4.0f, 5.0f));

  // A weaker shake does not cut a stronger one short; pausing holds it where it is.
  shake.Shake(0.1f, 0.01f);
  engine.time().SetTimeScale(0.0);
  const glm::vec3 held = shake.offset();
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  EXPECT_EQ(shake.offset(), held);
  EXPECT_TRUE(shake.shaking());
  engine.time().SetTimeScale(1.0);
  for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
  EXPECT_FALSE(shake.shaking());
  EXPECT_EQ(shake.offset(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace rh::test
