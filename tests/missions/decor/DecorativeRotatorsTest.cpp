// The decorative rotators: a fixed turn per frame about one of the object's own axes, whatever
// the frame length or the time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "missions/MissionComponents.h"
#include "missions/decor/DrillRotate.h"

namespace rockhaul {
namespace {

// Spins objects for a counted number of frames and compares their local rotation with one computed
// from speed times frames. The rotators are created by name through the registry and get their
// speed through reflection, so one set of helpers serves classes of different types. The classes
// must be registered first, which the fixture does before a test creates an object. DegreesApart
// measures a turn with a tolerance of a thousandth of a degree, while standing still is checked as
// exact equality.
constexpr double kFrame = 1.0 / 60;

struct Rotator {
  const char* name;
  glm::vec3 axis;  // in the object's own frame
};

const Rotator kRotators[] = {
    {"LevelSelImagerotate", {0, 0, 1}}, {"MissionFanRotate", {0, 0, 1}},
    {"DimondRotate", {0, 0, 1}},        {"DrillRotate", {0, 0, 1}},
    {"circle1rotate", {0, 1, 0}},       {"DimondStonesRotate", {0, 1, 0}},
    {"rotatecircle", {1, 0, 0}},
};

// The angle in degrees between two orientations, accurate for small angles.
float DegreesApart(const glm::quat& a, const glm::quat& b) {
  // The vector part of the relative turn has length sin(angle/2) and w is cos(angle/2); atan2
  // stays precise near zero, where acos of a w close to 1 would not. The absolute value makes q
  // and -q, which are the same orientation, count as 0 degrees apart.
  glm::quat d = glm::inverse(a) * b;
  return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// The turn stands on the right, so the axis is read in the object's own frame; on the left it
// would be the parent's.
glm::quat Turned(const glm::quat& from, const glm::vec3& axis, float degrees) {
  return from * glm::angleAxis(glm::radians(degrees), axis);
}

class Rotators : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    RegisterDecorativeComponents();
  }

  // An object turned on a turned stand, so that its own axes differ from the world's and from
  // its parent's; the rotator is created by the name scenes use.
  static rh::GameObject& Spinner(rh::Engine& engine, const char* cls) {
    rh::GameObject& stand = engine.CreateObject("Stand");
    stand.transform().localRotation = rh::Transform::FromEuler({0.0f, 90.0f, 0.0f});
    rh::GameObject& o = stand.CreateChild("Spinner");
    o.transform().localRotation = rh::Transform::FromEuler({20.0f, -35.0f, 10.0f});
    std::unique_ptr<rh::Component> c = rh::Registry::Get().Create(cls);
    EXPECT_NE(c, nullptr) << cls << " is not registered";
    if (c) o.AddComponent(std::move(c));
    return o;
  }
  static void SetSpeed(rh::GameObject& o, float speed) {
    // The rotator is the component added last, so nothing may be added to the object between
    // Spinner and this call. The setter hands back a text that is empty on success.
    rh::Component& c = *o.components().back();
    const rh::FieldInfo* field = c.classInfo()->FindField("speed");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->set(&c, static_cast<double>(speed)), "");
  }
  static void Frames(rh::Engine& engine, int n, double delta = kFrame) {
    for (int i = 0; i < n; ++i) engine.Frame(delta);
  }

  rh::Engine e;
};

struct Pace {
  double timeScale;
  double frameDelta;
  int frames;
};

// Paused, slowed, normal and fast; short and long frames.
const Pace kPaces[] = {
    {0.0, kFrame, 1},     {0.0, kFrame, 45},    {0.0, 1.0 / 30, 120}, {0.5, kFrame, 1},
    {0.5, kFrame, 45},    {0.5, 1.0 / 30, 120}, {1.0, kFrame, 1},     {1.0, kFrame, 45},
    {1.0, 1.0 / 30, 120}, {2.0, kFrame, 1},     {2.0, kFrame, 45},    {2.0, 1.0 / 30, 120},
};

TEST_F(Rotators, TurnBySpeedEveryFrameAboutTheirOwnAxisWhateverTheTimeScale) {
  for (const Rotator& r : kRotators) {
    for (float speed : {2.5f, -3.0f}) {
      for (const Pace& p : kPaces) {
        SCOPED_TRACE(std::string(r.name) + " speed " + std::to_string(speed) + ", time scale " +
                     std::to_string(p.timeScale) + ", " + std::to_string(p.frames) + " frames of " +
                     std::to_string(p.frameDelta) + " s");
        rh::Engine engine;
        engine.time().SetTimeScale(p.timeScale);
        rh::GameObject& o = Spinner(engine, r.name);
        SetSpeed(o, speed);
        const glm::quat start = o.transform().localRotation;
        // The engine's first frame counts too: a one-frame pace expects a whole step of speed
        // degrees, and 2.5 over 45 frames gives 112.5.
        Frames(engine, p.frames, p.frameDelta);
        EXPECT_LT(DegreesApart(o.transform().localRotation,
                               Turned(start, r.axis, speed * static_cast<float>(p.frames))),
                  1e-3f);
      }
    }
  }
}

TEST_F(Rotators, AZeroOrUnsetSpeedLeavesTheObjectExactlyWhereItWas) {
  for (const Rotator& r : kRotators) {
    for (bool set : {false, true}) {
      SCOPED_TRACE(std::string(r.name) + (set ? " speed 0" : " speed unset"));
      rh::GameObject& o = Spinner(e, r.name);
      // Without this write the field keeps its default, which has to behave as 0 as well.
      if (set) SetSpeed(o, 0.0f);
      const glm::quat start = o.transform().localRotation;
      Frames(e, 100);
      EXPECT_EQ(o.transform().localRotation, start);
    }
  }
}

TEST_F(Rotators, TheDrillStopsWhereItIsWhenSwitchedOffAndGoesOnFromThere) {
  rh::GameObject& drill = Spinner(e, "DrillRotate");
  SetSpeed(drill, 4.0f);
  auto& spin = *drill.GetComponent<DrillRotate>();
  const glm::quat start = drill.transform().localRotation;

  Frames(e, 10);
  const glm::quat stopped = drill.transform().localRotation;
  EXPECT_LT(DegreesApart(stopped, Turned(start, {0, 0, 1}, 40.0f)), 1e-3f);

  spin.setEnabled(false);
  Frames(e, 30);
  EXPECT_EQ(drill.transform().localRotation, stopped);

  spin.setEnabled(true);
  Frames(e, 5);
  // Measured from the stopped place: 5 frames at 4 degrees are 20. Had the 30 frames spent
  // switched off been caught up, it would stand at 140.
  EXPECT_LT(DegreesApart(drill.transform().localRotation, Turned(stopped, {0, 0, 1}, 20.0f)),
            1e-3f);
}

}  // namespace
}  // namespace rockhaul
