// Fields a class declares required are checked once the whole scene is bound: a scene that
// leaves one out, or points it at an object without what the class uses, fails at load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace rh {
namespace {

namespace fs = std::filesystem;

#ifndef ROCKHAUL_TEST_DIR
#define ROCKHAUL_TEST_DIR "tests"
#endif
const fs::path kFixtures = fs::path(ROCKHAUL_TEST_DIR) / "engine/data/fixtures";

class NeedyPart : public Component {
 public:
  static constexpr std::string_view kName = "NeedyPart";
};

class NeedyProbe : public Component {
 public:
  static constexpr std::string_view kName = "NeedyProbe";
  Ref<GameObject> hook;                // required, and must carry a NeedyPart
  Ref<NeedyPart> part;                 // required
  std::vector<Ref<GameObject>> stops;  // every element required
  Ref<GameObject> spare;               // may stay unbound

  static void Describe(ClassBuilder<NeedyProbe>& c) {
    c.field("hook", &NeedyProbe::hook)
        .required<NeedyPart>()
        .field("part", &NeedyProbe::part)
        .required()
        .field("stops", &NeedyProbe::stops)
        .required()
        .field("spare", &NeedyProbe::spare);
  }
};

class RequiredFields : public ::testing::Test {
 protected:
  void SetUp() override {
    Registry::Get().Add<NeedyPart>();
    Registry::Get().Add<NeedyProbe>();
    Registry::Get().Add<Button>();
    Registry::Get().Add<MeshRenderer>();
    Registry::Get().Add<Image>();
    Log::SetEcho(false);
  }
  void TearDown() override { Log::SetEcho(true); }

  // The message the build failed with, or "" when it succeeded.
  std::string Build(const std::string& text) {
    Scene scene(engine, "Yard");
    std::string error;
    bool built = files.BuildFromText(text, "Yard.json", scene, error);
    EXPECT_EQ(built, error.empty()) << error;
    if (!built) {
      EXPECT_TRUE(scene.roots().empty()) << "a failed build left objects behind";
    }
    return error;
  }

  SceneFiles files{kFixtures / "scenes", kFixtures / "prefabs"};
  Engine engine;
};

// A scene with the probe on "Crane" and a part on "Hook"; `fields` completes the probe.
std::string Yard(const std::string& fields) {
  return R"({"objects": [
    {"id": "hook", "name": "Hook", "components": [{"type": "NeedyPart"}]},
    {"id": "bare", "name": "Bare"},
    {"name": "Crane", "children": [{"name": "Arm", "components": [{"type": "NeedyProbe")" +
         fields + R"(}]}]}
  ]})";
}

TEST_F(RequiredFields, ASceneThatLeavesOneOutFailsNamingSceneObjectComponentAndField) {
  struct Case {
    const char* fault;
    std::string fields;
    const char* message;
  };
  const Case cases[] = {
      {"left out", R"(, "part": "hook", "stops": [])",
       "Yard.json: Crane/Arm: NeedyProbe.hook: required, but bound to nothing"},
      {"bound to null", R"(, "hook": null, "part": "hook", "stops": [])",
       "Yard.json: Crane/Arm: NeedyProbe.hook: required, but bound to nothing"},
      {"object without what the class uses", R"(, "hook": "bare", "part": "hook", "stops": [])",
       "Yard.json: Crane/Arm: NeedyProbe.hook: object 'Bare' carries no NeedyPart"},
      {"component reference left out", R"(, "hook": "hook", "stops": [])",
       "Yard.json: Crane/Arm: NeedyProbe.part: required, but bound to nothing"},
      {"list with an empty element", R"(, "hook": "hook", "part": "hook", "stops": ["bare", null])",
       "Yard.json: Crane/Arm: NeedyProbe.stops: element 1: required, but bound to nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(Build(Yard(c.fields)), c.message);
  }
}

TEST_F(RequiredFields, ASceneThatBindsThemLoads) {
  EXPECT_EQ(Build(Yard(R"(, "hook": "hook", "part": "hook", "stops": ["bare", "hook"])")), "");
  // An empty list and an unbound optional field are fine.
  EXPECT_EQ(Build(Yard(R"(, "hook": "hook", "part": "hook", "stops": [])")), "");
}

TEST_F(RequiredFields, AFieldAPrefabLeavesOpenMayBeBoundByTheSceneThatHoldsIt) {
  const std::string bound =
      R"({"objects": [{"name": "Site", "children": [{"id": "h", "prefab": "Hoist",
      "overrides": [{"component": "NeedyProbe", "field": "hook", "value": "h/hook"},
                    {"component": "NeedyProbe", "field": "part", "value": "h/hook"}]}]}]})";
  EXPECT_EQ(Build(bound), "");
  // Left open, the scene is named, as the scene is what has to bind it.
  const std::string open =
      R"({"objects": [{"name": "Site", "children": [{"id": "h", "prefab": "Hoist",
      "overrides": [{"component": "NeedyProbe", "field": "hook", "value": "h/hook"}]}]}]})";
  EXPECT_EQ(Build(open), "Yard.json: Site/Hoist: NeedyProbe.part: required, but bound to nothing");
}

// A button's role is what keys press it for: a word the game does not know fails the scene.
TEST_F(RequiredFields, AButtonsRoleIsMainBackOrBoth) {
  auto scene = [](const std::string& role) {
    return R"({"objects": [{"name": "Panel", "children": [{"name": "Ok", "components": [)"
           R"({"type": "Button", "role": ")" +
           role + R"("}]}]}]})";
  };
  for (const char* good : {"", "main", "back", "main back", "back main"})
    EXPECT_EQ(Build(scene(good)), "") << good;
  const struct {
    const char* role;
    const char* message;
  } bad[] = {
      {"mian", "Yard.json: Panel/Ok: Button.role: 'mian': the words of a role are main and back"},
      {"main  back",
       "Yard.json: Panel/Ok: Button.role: 'main  back': the words of a role are main and back"},
      {"Main", "Yard.json: Panel/Ok: Button.role: 'Main': the words of a role are main and back"},
  };
  for (const auto& c : bad) EXPECT_EQ(Build(scene(c.role)), c.message) << c.role;
}

// A mesh's surface is one the renderer draws: a misspelt one fails the scene rather than
// quietly drawing flat.
TEST_F(RequiredFields, AMeshsSurfaceIsOneTheRendererKnows) {
  auto scene = [](const std::string& surface) {
    return R"({"objects": [{"name": "Site", "children": [{"name": "Road", "components": [)"
           R"({"type": "MeshRenderer", "surface": ")" +
           surface + R"("}]}]}]})";
  };
  for (const char* good : {"", "ground", "gravel", "grass", "asphalt", "rock", "water"})
    EXPECT_EQ(Build(scene(good)), "") << good;
  const std::string known =
      "a surface is one of ground, gravel, grass, asphalt, rock, water, or \"\" for plain colour";
  for (const char* bad : {"gravle", "Asphalt", " rock", "mud"})
    EXPECT_EQ(Build(scene(bad)),
              "Yard.json: Site/Road: MeshRenderer.surface: '" + std::string(bad) + "': " + known)
        << bad;
}

// An image's shape and icon name one of the icons: a misspelt one fails the scene rather than
// leave a blank where the picture should be.
TEST_F(RequiredFields, AnImagesShapeAndIconAreIconsByName) {
  auto scene = [](const std::string& field, const std::string& name) {
    return R"({"objects": [{"name": "Panel", "children": [{"name": "Star", "components": [)"
           R"({"type": "Image", ")" +
           field + R"(": ")" + name + R"("}]}]}]})";
  };
  for (const char* field : {"shape", "icon"}) {
    for (const char* good : {"", "star", "coin", "soundOff", "truck"})
      EXPECT_EQ(Build(scene(field, good)), "") << field << " " << good;
    for (const char* bad : {"stra", "Star", "rect"})
      EXPECT_EQ(Build(scene(field, bad)),
                std::string("Yard.json: Panel/Star: Image.") + field + ": no icon '" + bad +
                    "' (there are: coin, gift, lock, pause, soundOff, soundOn, star, truck)")
          << field << " " << bad;
  }
}

}  // namespace
}  // namespace rh
