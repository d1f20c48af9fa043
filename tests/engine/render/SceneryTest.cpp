// The menu's backdrop: scenery parts bound from a scene file, and the camera that circles it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "engine/render/CameraOrbit.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Scenery.h"

namespace rh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Build parses a list of parts inside a one-object scene and keeps the bound result, so a test can
// look at the parts after the scene is gone.
class Backdrop : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene texts name the Scenery type, so the component types are registered before a test
    // builds one.
    RegisterRenderComponents();
    Log::SetEcho(false);
    engine.Frame(0);
  }
  void TearDown() override { Log::SetEcho(true); }

  // The message the build failed with, or "" when it succeeded; `parts` is the Scenery's list.
  std::string Build(const std::string& parts) {
    Scene scene(engine, "Quarry");
    std::string error;
    files.BuildFromText(R"({"objects": [{"name": "Pit", "components": [)"
                        R"({"type": "Scenery", "parts": )" +
                            parts + "}]}]}",
                        "Quarry.json", scene, error);
    // A failed build leaves `bound` as it was, so tests look at it after checking for an empty
    // message.
    if (error.empty()) {
      const auto* s = scene.roots().at(0)->GetComponent<Scenery>();
      // Copied out, because the scene is local to this call and its objects do not outlast it.
      if (s) bound = s->parts;
    }
    return error;
  }

  // Built from text that uses no prefab: no folders needed.
  SceneFiles files{"", ""};
  Engine engine;
  std::vector<SceneryPart> bound;
};

// The first part sets its keys to values that differ from one another, so a mix-up between keys
// shows; the empty second part shows what a part has when the text says nothing.
TEST_F(Backdrop, PartsBindEachKeyAndLeaveTheRestAsAPlainBox) {
  ASSERT_EQ(Build(R"([{"shape": "cylinder", "size": [1, 2, 3], "position": [4, 5, 6],
                      "rotation": [0, 90, 0], "colour": [0.5, 0.4, 0.3, 1]}, {}])"),
            "");
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_EQ(bound[0].shape, "cylinder");
  EXPECT_EQ(bound[0].size, glm::vec3(1, 2, 3));
  EXPECT_EQ(bound[0].colour, glm::vec4(0.5f, 0.4f, 0.3f, 1.0f));
  // Turned a quarter about y: its +x points along -z, and it sits at its position.
  const glm::mat4 m = bound[0].Local();
  // Column 0 of the matrix is where +x goes: (cos 90, 0, -sin 90) = (0, 0, -1).
  EXPECT_NEAR(m[0].z, -1.0f, 1e-6f);
  EXPECT_EQ(glm::vec3(m[3]), glm::vec3(4, 5, 6));
  EXPECT_EQ(bound[1].shape, "box");
  EXPECT_EQ(bound[1].Local(), glm::mat4(1.0f));
}

// Both parts ask for a cylinder of the same size and differ in one letter of the model's name. The
// registered name must win over the shape, the other must fall back to it.
TEST_F(Backdrop, APartNamingAModelDrawsItFittedToItsSizeAndAnUnknownOneItsShapeWithALine) {
  ModelLibrary::Get().Register("backdrop-hut", [](ModelBuilder& m, float) {
    m.Add(BevelledBox({2.0f, 1.0f, 1.0f}, 0.1f), glm::mat4(1.0f), glm::vec3(1.0f));
  });
  std::vector<std::string> lines;
  // The line about the missing model is expected while the scene loads, so the sink is in place
  // before LoadSceneNow.
  const int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
  const std::string text =
      R"({"objects": [{"name": "Pit", "components": [{"type": "Scenery", "parts": [)"
      R"({"shape": "cylinder", "size": [4, 2, 2], "model": "backdrop-hut"},)"
      R"({"shape": "cylinder", "size": [4, 2, 2], "model": "backdrop-hot"}]}]}]})";
  engine.AddScene("Quarry", [&](Scene& scene, std::string& error) {
    return files.BuildFromText(text, "Quarry.json", scene, error);
  });
  ASSERT_TRUE(engine.LoadSceneNow("Quarry"));
  Log::RemoveSink(sink);
  const GameObject* pit = engine.Find("Pit");
  ASSERT_NE(pit, nullptr);
  const auto& parts = pit->GetComponent<Scenery>()->parts;
  ASSERT_EQ(parts.size(), 2u);
  const PrimitiveFit model = parts[0].Fit(), shape = parts[1].Fit();
  EXPECT_EQ(model.meshKey, ModelLibrary::Get().Key("backdrop-hut", 0.0f));
  // The placement is that of a box of the part's size, although the part's own shape says
  // cylinder.
  EXPECT_EQ(model.local, FitPrimitive("box", {4, 2, 2}).local) << "fitted to the part's size";
  EXPECT_EQ(shape.meshKey, FitPrimitive("cylinder", {4, 2, 2}).meshKey);
  // Compares whole lines, so both the wording and the part's index, counted from 0, are fixed
  // here, and a repeat would fail.
  EXPECT_EQ(
      std::count(lines.begin(), lines.end(),
                 "Scenery of 'Pit': part 1: no model named 'backdrop-hot'; drawn as its shape"),
      1);
}

// Each message leads from the file through object, component and list to the element. The first
// case puts a good part in front of the bad one, so the index has to be 1 and not simply 0.
TEST_F(Backdrop, AMisspeltOrMistypedPartFailsTheSceneNamingElementAndKey) {
  const struct {
    const char* parts;
    const char* message;
  } bad[] = {
      {R"([{}, {"colur": [1, 0, 0, 1]}])",
       "Quarry.json: Pit: Scenery.parts: element 1: colur: unknown key 'colur'"},
      {R"([{"size": [1, 2]}])",
       "Quarry.json: Pit: Scenery.parts: element 0: size: expected an array of 3 numbers"},
      {R"(["box"])", "Quarry.json: Pit: Scenery.parts: element 0: expected a part"},
  };
  for (const auto& c : bad) {
    const std::string error = Build(c.parts);
    // Tests that the error begins with the message; more text may follow it.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

TEST_F(Backdrop, TheCameraCirclesItsCentreLookingAtItInRealTimeEvenWhilePaused) {
  GameObject& o = engine.CreateObject("Main Camera");
  CameraOrbit& orbit = o.AddComponent<CameraOrbit>();
  // The eye starts straight behind the centre along z: (0, 3 - 1, 3 - 10) = (0, 2, -7).
  orbit.centre = {0.0f, 3.0f, 3.0f};
  orbit.radius = 10.0f;
  orbit.height = -1.0f;
  orbit.degreesPerSecond = 3.0f;
  auto eye = [&] { return glm::vec3(orbit.Eye()[3]); };
  auto expectLooksAtCentre = [&](const char* when) {
    const glm::mat4 m = orbit.Eye();
    // Column 2 of the eye's matrix is its viewing direction here, so it has to equal the unit
    // vector from the eye to the centre.
    EXPECT_NEAR(glm::length(glm::vec3(m[2]) - glm::normalize(orbit.centre - eye())), 0.0f, 1e-5f)
        << when;
    EXPECT_NEAR(m[0].y, 0.0f, 1e-6f) << when << ": the horizon stays level";
    EXPECT_GT(m[1].y, 0.9f) << when << ": upright";
  };
  engine.Frame(kFrame);  // starts it
  // The tolerance leaves room for the frame just run: 3 degrees a second for 1/60 s along a circle
  // of radius 10 is about 0.009.
  EXPECT_NEAR(glm::distance(eye(), glm::vec3(0.0f, 2.0f, -7.0f)), 0.0f, 0.02f);
  expectLooksAtCentre("at the start");
  engine.time().SetTimeScale(0.0);
  // 1800 frames of 1/60 s are 30 s, and 3 degrees a second makes 90 degrees of that. At time scale
  // 0 no scaled time passes, so an orbit driven by it would still be at its start.
  for (int i = 0; i < 30 * 60; ++i) engine.Frame(kFrame);
  // A quarter turn in 30 s, paused or not.
  EXPECT_NEAR(glm::distance(eye(), glm::vec3(-10.0f, 2.0f, 3.0f)), 0.0f, 0.05f);
  expectLooksAtCentre("a quarter turn on");
  EXPECT_EQ(o.transform().localPosition, glm::vec3(0.0f)) << "the object itself stays put";
}

}  // namespace
}  // namespace rh::test
