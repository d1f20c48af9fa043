// The crane and excavator-dozer sliders: each slider's value is its joint's local angle about
// one axis, and the other two axes are cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "missions/MissionComponents.h"
#include "missions/arms/CraneControls.h"
#include "missions/arms/Excavator1dozercontrols.h"

namespace rockhaul {
namespace {

constexpr float kMin = -75.0f;
constexpr float kMax = 120.0f;
// Authored turn of every joint in the scene, about all three axes.
const glm::quat kAuthored = glm::angleAxis(glm::radians(23.0f), glm::normalize(glm::vec3(1, 2, 3)));

struct Joint {
  std::string name;  // operation and joint, for messages
  rh::Slider* slider;
  rh::GameObject* joint;
  glm::vec3 axis;  // the joint's local axis its slider turns it about
};

// Both machines in one scene; their sliders are wired to the handlers by name, as a scene does.
class ArmSliders : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    RegisterArmComponents();
    rh::GameObject& cranePanel = e.CreateObject("cranecontrols");
    crane = &cranePanel.AddComponent<CraneControls>();
    rh::GameObject& excavatorPanel = e.CreateObject("excavatorControls");
    excavator = &excavatorPanel.AddComponent<Excavator1dozercontrols>();

    rh::GameObject& craneBase = e.CreateObject("Crane");
    crane->Body = &craneBase.CreateChild("Body");
    crane->liver1 = &crane->Body->CreateChild("liver1");
    crane->liver2 = &crane->liver1->CreateChild("liver2");
    crane->ladle = &crane->liver2->CreateChild("ladle");
    rh::GameObject& excavatorBase = e.CreateObject("Excavator");
    excavator->Dozer = &excavatorBase.CreateChild("Dozer");
    excavator->liver1 = &excavatorBase.CreateChild("liver1");

    crane->slider1 = &Slider(*crane, "Slider1");
    crane->slider2 = &Slider(*crane, "Slider2");
    crane->slider3 = &Slider(*crane, "Slider3");
    crane->slider4 = &Slider(*crane, "Slider4");
    excavator->slider1 = &Slider(*excavator, "Slider1");
    excavator->slider2 = &Slider(*excavator, "Slider2");

    const glm::vec3 x{1, 0, 0}, y{0, 1, 0};
    joints = {
        {"CraneControls.Slider1 -> Body", crane->slider1.get(), crane->Body.get(), y},
        {"CraneControls.Slider2 -> liver1", crane->slider2.get(), crane->liver1.get(), x},
        {"CraneControls.Slider3 -> liver2", crane->slider3.get(), crane->liver2.get(), x},
        {"CraneControls.Slider4 -> ladle", crane->slider4.get(), crane->ladle.get(), x},
        {"Excavator1dozercontrols.Slider1 -> Dozer", excavator->slider1.get(),
         excavator->Dozer.get(), x},
        {"Excavator1dozercontrols.Slider2 -> liver1", excavator->slider2.get(),
         excavator->liver1.get(), x},
    };
    for (Joint& j : joints) j.joint->transform().localRotation = kAuthored;
    e.Frame(0);
  }

  rh::Slider& Slider(rh::Component& controls, const char* method) {
    rh::GameObject& o = e.CreateObject(std::string(controls.className()) + "." + method);
    auto& s = o.AddComponent<rh::Slider>();
    s.minValue = kMin;
    s.maxValue = kMax;
    s.setValueWithoutNotify(0.0f);
    const rh::MethodInfo* m = controls.classInfo()->FindMethod(method);
    EXPECT_NE(m, nullptr) << method;
    s.onValueChanged.push_back(rh::Handler{&controls, m});
    return s;
  }

  // Same rotation, whichever sign the quaternion came out with.
  static float Misfit(const glm::quat& a, const glm::quat& b) {
    return 1.0f - std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  }

  rh::Engine e;
  CraneControls* crane = nullptr;
  Excavator1dozercontrols* excavator = nullptr;
  std::vector<Joint> joints;
};

TEST_F(ArmSliders, SliderValueIsTheJointAngleAboutItsAxisAndTheOtherAxesAreCleared) {
  struct Case {
    float value;
    float readBack;  // local Euler angle as read back, in [0, 360); < 0: not compared
  };
  // A tilt past 90 degrees reads back as another triple for the same rotation.
  const Case cases[] = {{35.0f, 35.0f}, {-40.0f, 320.0f}, {kMin, 285.0f},
                        {0.5f, 0.5f},   {89.0f, 89.0f},   {kMax, -1.0f}};
  for (const Joint& j : joints) {
    for (const Case& c : cases) {
      j.slider->setValue(c.value);
      const rh::Transform& t = j.joint->transform();
      const glm::quat want = glm::angleAxis(glm::radians(c.value), j.axis);
      EXPECT_LT(Misfit(t.localRotation, want), 1e-6f) << j.name << " at " << c.value;
      if (c.readBack < 0) continue;
      const glm::vec3 euler = t.localEulerAngles();
      const glm::vec3 wantEuler = j.axis * c.readBack;
      for (int k = 0; k < 3; ++k) {
        // An angle next to 0 may read back as just under 360.
        const float diff = std::fmod(std::abs(euler[k] - wantEuler[k]), 360.0f);
        EXPECT_LT(std::min(diff, 360.0f - diff), 0.01f)
            << j.name << " at " << c.value << ", axis " << k;
      }
    }
  }
}

TEST_F(ArmSliders, EachSliderTurnsOnlyItsOwnJoint) {
  for (const Joint& moved : joints) {
    moved.slider->setValue(60.0f);
    for (const Joint& other : joints) {
      if (&other == &moved) continue;
      const glm::quat& r = other.joint->transform().localRotation;
      // Each joint keeps what it had: the authored turn, or its own slider's last angle.
      const bool movedBefore = &other < &moved;
      const glm::quat want =
          movedBefore ? glm::angleAxis(glm::radians(60.0f), other.axis) : kAuthored;
      EXPECT_LT(Misfit(r, want), 1e-6f) << moved.name << " moved " << other.name;
    }
  }
}

TEST_F(ArmSliders, UntilItsSliderMovesAJointKeepsItsSceneRotation) {
  e.Frame(1.0 / 60);
  for (const Joint& j : joints) {
    EXPECT_EQ(j.joint->transform().localRotation, kAuthored) << j.name;
    // Setting the value it already has is no change, so no handler runs either.
    j.slider->setValue(0.0f);
    EXPECT_EQ(j.joint->transform().localRotation, kAuthored) << j.name;
  }
}

TEST_F(ArmSliders, MinimumAndBackRestoresTheSameAngleExactly) {
  for (const Joint& j : joints) {
    for (float value : {35.0f, -12.25f, 97.0f}) {
      j.slider->setValue(value);
      const glm::quat first = j.joint->transform().localRotation;
      j.slider->setValue(kMin);
      EXPECT_GT(Misfit(j.joint->transform().localRotation, first), 1e-4f) << j.name;
      j.slider->setValue(value);
      const glm::quat again = j.joint->transform().localRotation;
      EXPECT_EQ(again, first) << j.name << " at " << value;
    }
  }
}

// The world pose follows the parent chain: the crane's body turn carries the arm round.
TEST_F(ArmSliders, CraneArmHangsOnTheTurningBody) {
  crane->slider1->setValue(10.0f);
  crane->slider2->setValue(30.0f);
  const glm::vec3 before = crane->liver1->transform().forward();
  crane->slider1->setValue(100.0f);
  const glm::vec3 after = crane->liver1->transform().forward();
  const glm::vec3 turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * before;
  EXPECT_LT(glm::length(after - turned), 1e-4f);
}

}  // namespace
}  // namespace rockhaul

namespace rockhaul {
namespace {

// Turning a joint works the pump: a whine that starts with the turn, rises with its pace and
// dies away once the joint stands still.
TEST_F(ArmSliders, TheHydraulicsWhineWhileAJointTurnsTheHigherTheFasterAndStopAfter) {
  auto owned = std::make_unique<rh::test::RecordingBackend>();
  rh::test::RecordingBackend& audio = *owned;
  rh::Audio::SetBackend(std::move(owned));
  for (const Joint& j : joints) {
    audio.tunables.clear();
    audio.stops.clear();
    float angle = 0.0f;
    auto turn = [&](float perFrame, int frames) {
      for (int i = 0; i < frames; ++i) {
        angle += perFrame;
        j.slider->setValue(angle);
        e.Frame(1.0 / 60);
      }
    };
    e.Frame(1.0 / 60);
    EXPECT_TRUE(audio.tunables.empty()) << j.name << " whines standing still";
    turn(0.5f, 10);
    ASSERT_EQ(audio.tunables.size(), 1u) << j.name;
    EXPECT_EQ(audio.tunables[0].clip, "hydraulic");
    EXPECT_TRUE(audio.tunables[0].start.loop);
    const int voice = audio.tunables[0].voice;
    const auto slow = audio.tuning[voice];
    turn(1.5f, 10);
    EXPECT_GT(audio.tuning[voice].pitch, slow.pitch) << j.name;
    EXPECT_GT(audio.tuning[voice].volume, slow.volume) << j.name;
    EXPECT_EQ(audio.tunables.size(), 1u) << j.name << ": one voice while it turns";
    turn(0.0f, 30);
    EXPECT_EQ(audio.stops, std::vector<int>{voice}) << j.name;
  }
  rh::Audio::SetBackend(nullptr);
}

}  // namespace
}  // namespace rockhaul
