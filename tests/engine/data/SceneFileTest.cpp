/*
 * Builds scenes from JSON text and files and checks the objects, fields, references and messages
 * that come out. Two components, SceneTarget and SceneProbe, offer a field of each kind under test
 * and are registered before every test, since a scene finds its classes through the Registry.
 * SceneProbe also writes its lifecycle calls to a shared trace, which tells building a scene from
 * loading one. Faults are checked from a table, good scenes through the Round.json fixture with
 * two trucks made from a prefab, and reloading in a temporary folder. A failed build must leave
 * one message and no new objects.
 */
#include "engine/data/SceneFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

#ifndef ROCKHAUL_TEST_DIR
// Used when the build does not define the folder; being relative, it then depends on the directory
// the tests are started from.
#define ROCKHAUL_TEST_DIR "tests"
#endif

namespace rh {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(ROCKHAUL_TEST_DIR) / "engine/data/fixtures";

// Every lifecycle call of the test components, "Awake Name", in order.
std::vector<std::string>& Trace() {
  // One list for the whole process, so SetUp empties it; otherwise calls from an earlier test
  // would be counted in the next.
  static std::vector<std::string> trace;
  return trace;
}

// The object of references and handlers. Its methods only record that they ran, which lets a test
// see which instance a handler reached.
class SceneTarget : public Component {
 public:
  // The name a scene writes as "type", and as "component" in handlers and overrides.
  static constexpr std::string_view kName = "SceneTarget";
  int level = 0;
  int plays = 0;
  float lastValue = 0.0f;

  void Play() { ++plays; }
  void SetValue(float v) { lastValue = v; }

  // plays and lastValue are left out on purpose of the description: they are read by the tests
  // directly, and a scene that names them would meet an unknown field.
  static void Describe(ClassBuilder<SceneTarget>& c) {
    c.field("level", &SceneTarget::level)
        .method("Play", &SceneTarget::Play)
        .method("SetValue", &SceneTarget::SetValue);
  }
};

// Carries a field of each kind a scene can set in these tests: plain values, vectors, references
// to an object and to a component, a list of references and a list of handlers.
class SceneProbe : public Component {
 public:
  static constexpr std::string_view kName = "SceneProbe";
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string label;
  glm::vec3 offset{0.0f};
  glm::vec4 colour{0.0f};
  Ref<GameObject> target;
  Ref<SceneTarget> other;
  std::vector<Ref<GameObject>> waypoints;
  std::vector<Handler> onClick;
  // Described with staticField, so that a scene which tries to set it is refused with its own
  // message instead of "unknown field".
  static int shared;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }

  static void Describe(ClassBuilder<SceneProbe>& c) {
    c.field("flag", &SceneProbe::flag)
        .field("count", &SceneProbe::count)
        .field("speed", &SceneProbe::speed)
        .field("label", &SceneProbe::label)
        .field("offset", &SceneProbe::offset)
        .field("colour", &SceneProbe::colour)
        .field("target", &SceneProbe::target)
        .field("other", &SceneProbe::other)
        .field("waypoints", &SceneProbe::waypoints)
        .field("onClick", &SceneProbe::onClick)
        .staticField("shared", &SceneProbe::shared);
  }

 private:
  // The name is read when the hook runs, so a prefab instance appears under the name it has in the
  // scene: "Start Truck1". Two objects of the same name give equal entries, which the tests tell
  // apart by counting.
  void Note(const char* hook) { Trace().push_back(std::string(hook) + " " + gameObject().name()); }
};
int SceneProbe::shared = 0;

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Registry::Get().Add<SceneTarget>();
    Registry::Get().Add<SceneProbe>();
    Trace().clear();
    // Many tests here provoke errors, so the log's echo is off while they run; TearDown turns it
    // on again for other tests in the process.
    Log::SetEcho(false);
  }
  void TearDown() override { Log::SetEcho(true); }

  // The scene folder first, then the folder in which prefab names are looked up.
  SceneFiles files{kFixtures / "scenes", kFixtures / "prefabs"};
  Engine engine;
};

SceneProbe& Probe(const GameObject& o) {
  auto* p = o.GetComponent<SceneProbe>();
  EXPECT_NE(p, nullptr) << o.path();
  return *p;
}

SceneTarget& Target(const GameObject& o) {
  auto* t = o.GetComponent<SceneTarget>();
  EXPECT_NE(t, nullptr) << o.path();
  return *t;
}

// The EXPECT reports a bad index with both numbers; at() then throws, so no reference to a missing
// root is returned.
GameObject& Root(const Scene& scene, size_t i) {
  EXPECT_LT(i, scene.roots().size());
  return *scene.roots().at(i);
}

GameObject& Child(const GameObject& o, std::string_view path) {
  GameObject* c = o.FindChild(path);
  EXPECT_NE(c, nullptr) << o.path() << " has no " << path;
  return *c;
}

// A table of bad scene texts and a part of the one message each must fail with. "$P" stands
// for the prefab folder, for faults whose text lies in a prefab file.
struct BadScene {
  // Says which row failed, through SCOPED_TRACE; it is not compared with anything.
  const char* fault;
  const char* text;
  // The beginning of the error, not just some part of it, so the file and the object's path are
  // checked as well as the reason.
  const char* message;
};

// The path in a message uses names where they are known and positions where not: a nameless child
// of A is A/children[0], a nameless root objects[0]. Faults in a prefab's own text name the
// prefab's file, but the object by its path in the scene. An override's value is scene text, so
// its faults name the scene. The rows on ids fix the scopes: a scene reaches into an instance only
// as "t/cab", and a prefab does not see the scene's ids at all.
const BadScene kBadScenes[] = {
    {"malformed JSON", "{\n  \"objects\": [\n    { \"name\": \"A\",, }\n  ]\n}",
     "t.json: malformed JSON: parse error at line 3, column"},
    {"top level not an object", "[]", "t.json: expected an object with an \"objects\" array"},
    {"objects not an array", R"({"objects": {}})",
     "t.json: expected an object with an \"objects\" array"},
    {"no objects", R"({"things": []})", "t.json: expected an object with an \"objects\" array"},
    {"unknown top-level key", R"({"objects": [], "extra": 1})",
     "t.json: unknown key 'extra' at the top level"},
    {"object not an object", R"({"objects": [7]})", "t.json: objects[0]: expected an object"},
    {"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})",
     "t.json: A: unknown key 'colour'"},
    {"unknown key deep",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C", "bogus": 1}]}]}]})",
     "t.json: A/B/C: unknown key 'bogus'"},
    {"missing name", R"({"objects": [{"name": "A", "children": [{"tag": "T"}]}]})",
     "t.json: A/children[0]: missing name"},
    {"name not a string", R"({"objects": [{"name": 5}]})",
     "t.json: objects[0]: name: expected a string, found an integer"},
    {"active not a boolean", R"({"objects": [{"name": "A", "active": "yes"}]})",
     "t.json: A: active: expected a boolean, found a string"},
    {"position not 3 numbers", R"({"objects": [{"name": "A", "position": [1, 2, "x"]}]})",
     "t.json: A: position: expected an array of 3 numbers"},
    {"children not an array", R"({"objects": [{"name": "A", "children": {}}]})",
     "t.json: A: children: expected an array, found an object"},
    {"component without type", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
     "t.json: A: component without a \"type\" string"},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "t.json: A: unknown component type 'Nope'"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "nope": 1}]}]})",
     "t.json: A: SceneProbe.nope: unknown field"},
    {"static field",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "shared": 1}]}]})",
     "t.json: A: SceneProbe.shared: a static field cannot be set by a scene"},
    {"enabled not a boolean",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "enabled": 1}]}]})",
     "t.json: A: SceneProbe.enabled: expected a boolean, found an integer"},
    {"wrong kind: integer",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "count": "x"}]}]})",
     "t.json: A: SceneProbe.count: expected an integer, found a string"},
    {"wrong kind: vector",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "offset": [1, 2]}]}]})",
     "t.json: A: SceneProbe.offset: expected an array of 3 numbers, found an array"},
    {"wrong kind: bool deep",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "SceneProbe", "flag": 0}]}]}]})",
     "t.json: A/B: SceneProbe.flag: expected a boolean, found an integer"},
    {"reference to no id",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "target": "ghost"}]}]})",
     "t.json: A: SceneProbe.target: reference 'ghost' names no object"},
    {"list element to no id",
     R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "SceneProbe", "waypoints": ["a", "ghost"]}]}]})",
     "t.json: A: SceneProbe.waypoints: element 1: reference 'ghost' names no object"},
    {"component reference to an object without it",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "other": "b"}]}, {"id": "b", "name": "B"}]})",
     "t.json: A: SceneProbe.other: object 'B' carries no SceneTarget"},
    {"handler to an unknown method",
     R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "SceneTarget"}, {"type": "SceneProbe", "onClick": [{"object": "a", "component": "SceneTarget", "method": "Jump"}]}]}]})",
     "t.json: A: SceneProbe.onClick: element 0: component SceneTarget has no method 'Jump'"},
    {"handler to an object without the component",
     R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "SceneProbe", "onClick": [{"object": "a", "component": "SceneTarget", "method": "Play"}]}]}]})",
     "t.json: A: SceneProbe.onClick: element 0: handler object 'A' carries no SceneTarget"},
    {"handler to no id",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "onClick": [{"object": "x", "component": "SceneTarget", "method": "Play"}]}]}]})",
     "t.json: A: SceneProbe.onClick: element 0: handler object 'x' names no object"},
    {"duplicate ids",
     R"({"objects": [{"id": "x", "name": "A"}, {"name": "B", "children": [{"id": "x", "name": "C"}]}]})",
     "t.json: B/C: duplicate id 'x'"},
    {"id with a slash", R"({"objects": [{"id": "a/b", "name": "A"}]})", "t.json: A: id 'a/b'"},
    {"unknown prefab", R"({"objects": [{"name": "A", "children": [{"prefab": "Nope"}]}]})",
     "t.json: A/children[0]: unknown prefab 'Nope'"},
    // A prefab name is a file of the prefab folder, never a path to one elsewhere.
    {"prefab name climbing out", R"({"objects": [{"name": "A", "prefab": "../scenes/Round"}]})",
     "t.json: A: prefab '../scenes/Round': a prefab is named by a plain file name"},
    {"prefab name in a subfolder", R"({"objects": [{"name": "A", "prefab": "sub/Truck"}]})",
     "t.json: A: prefab 'sub/Truck': a prefab is named by a plain file name"},
    {"absolute prefab name", R"({"objects": [{"name": "A", "prefab": "/tmp/Truck"}]})",
     "t.json: A: prefab '/tmp/Truck': a prefab is named by a plain file name"},
    {"prefab name with a backslash", R"({"objects": [{"name": "A", "prefab": "..\\Round"}]})",
     "t.json: A: prefab '..\\Round': a prefab is named by a plain file name"},
    {"prefab that is itself", R"({"objects": [{"prefab": "Self", "name": "S"}]})",
     "$P/Self.json: S: prefab cycle: Self -> Self"},
    {"prefab cycle through another",
     R"({"objects": [{"name": "Top", "children": [{"prefab": "CycleA"}]}]})",
     "$P/CycleB.json: Top/A/B/children[0]: prefab cycle: CycleA -> CycleB -> CycleA"},
    {"overrides without prefab",
     R"({"objects": [{"name": "A", "overrides": [{"component": "SceneProbe", "field": "count", "value": 1}]}]})",
     "t.json: A: overrides without prefab"},
    {"override of an unknown inner id",
     R"({"objects": [{"name": "T", "prefab": "Truck", "overrides": [{"object": "nope", "component": "SceneTarget", "field": "level", "value": 1}]}]})",
     "t.json: T: override: no object 'nope' inside the prefab"},
    {"override of a component the object lacks",
     R"({"objects": [{"name": "T", "prefab": "Truck", "overrides": [{"object": "cab", "component": "SceneProbe", "field": "count", "value": 1}]}]})",
     "t.json: T: override: object 'T/Cab' carries no SceneProbe"},
    {"override of an unknown field",
     R"({"objects": [{"name": "T", "prefab": "Truck", "overrides": [{"object": "cab", "component": "SceneTarget", "field": "nope", "value": 1}]}]})",
     "t.json: T/Cab: SceneTarget.nope: unknown field"},
    {"override of the wrong kind",
     R"({"objects": [{"name": "T", "prefab": "Truck", "overrides": [{"object": "cab", "component": "SceneTarget", "field": "level", "value": "high"}]}]})",
     "t.json: T/Cab: SceneTarget.level: expected an integer, found a string"},
    {"override with an unknown key",
     R"({"objects": [{"name": "T", "prefab": "Truck", "overrides": [{"object": "cab", "component": "SceneTarget", "field": "level", "value": 1, "when": 2}]}]})",
     "t.json: T: override: unknown key 'when'"},
    {"scene reaching a prefab's id without its instance",
     R"({"objects": [{"id": "t", "name": "T", "prefab": "Truck"}, {"name": "A", "components": [{"type": "SceneProbe", "target": "cab"}]}]})",
     "t.json: A: SceneProbe.target: reference 'cab' names no object"},
    {"instance path to no inner id",
     R"({"objects": [{"id": "t", "name": "T", "prefab": "Truck"}, {"name": "A", "components": [{"type": "SceneProbe", "target": "t/ghost"}]}]})",
     "t.json: A: SceneProbe.target: reference 't/ghost' names no object"},
    {"prefab reaching a scene's id",
     R"({"objects": [{"id": "menu", "name": "Menu"}, {"name": "L", "prefab": "Leaky"}]})",
     "$P/Leaky.json: L: SceneProbe.target: reference 'menu' names no object"},
    {"fault inside a prefab",
     R"({"objects": [{"name": "Top", "children": [{"prefab": "BadField"}]}]})",
     "$P/BadField.json: Top/BadField: SceneProbe.nope: unknown field"},
    {"malformed prefab", R"({"objects": [{"prefab": "Broken", "name": "B"}]})",
     "$P/Broken.json: malformed JSON: parse error at line 3, column"},
};

TEST_F(SceneFileTest, EachFaultFailsTheBuildWithOneMessage) {
  const std::string prefabs = files.prefabDir.string();
  for (const BadScene& bad : kBadScenes) {
    SCOPED_TRACE(bad.fault);
    std::string expected = bad.message;
    // rfind with position 0 looks only at the start, so it serves as a starts-with test.
    // "$P/Self.json: S: ..." becomes the prefab folder followed by "/Self.json: S: ...".
    if (expected.rfind("$P", 0) == 0) expected = prefabs + expected.substr(2);
    // A new scene for each row, so the check for leftover objects speaks of this row alone.
    Scene scene(engine, "Bad");
    std::string error;
    EXPECT_FALSE(files.BuildFromText(bad.text, "t.json", scene, error));
    // Comparing only the beginning lets a row stop early: the malformed rows end at "column" and
    // leave the number and reason to the reader's own tests.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    // The message must stay a single log line even when the scene text it complains about has
    // several.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_TRUE(scene.roots().empty()) << "a failed build left objects behind";
  }
}

TEST_F(SceneFileTest, PrefabsThatExpandPastTheObjectCapFailWithoutFillingTheMemory) {
  // Ten levels of ten copies each: 10^9 objects unchecked.
  Scene scene(engine, "Fan");
  std::string error;
  EXPECT_FALSE(files.BuildFromText(R"({"objects": [{"name": "F", "prefab": "Fan1"}]})", "t.json",
                                   scene, error));
  EXPECT_NE(error.find(": more than 100000 objects in one scene"), std::string::npos) << error;
  // Only the start "/Fan" is required, as the prefab at which the count passes the cap depends on
  // the order of expansion.
  EXPECT_EQ(error.rfind(files.prefabDir.string() + "/Fan", 0), 0u) << error;
  EXPECT_TRUE(scene.roots().empty());
  // Up to the cap builds: five levels are 11,111 objects.
  Scene five(engine, "Five");
  ASSERT_TRUE(files.BuildFromText(R"({"objects": [{"name": "F", "prefab": "Fan6"}]})", "t.json",
                                  five, error))
      << error;
  ASSERT_EQ(five.roots().size(), 1u);
  // Each level holds ten of the next, so five levels make 1 + 10 + 100 + 1000 + 10000 = 11,111
  // objects, well under the cap of 100,000.
  EXPECT_EQ(five.roots()[0]->children().size(), 10u);
}

TEST_F(SceneFileTest, FailureKeepsObjectsTheSceneAlreadyHad) {
  Scene scene(engine, "Bad");
  scene.CreateRoot("Earlier");
  std::string error;
  // A is sound and B has the fault, so a build that handles the objects in turn has to take A away
  // again, while "Earlier", which it did not make, has to stay.
  EXPECT_FALSE(files.BuildFromText(R"({"objects": [{"name": "A"}, {"name": "B", "x": 1}]})",
                                   "t.json", scene, error));
  ASSERT_EQ(scene.roots().size(), 1u);
  EXPECT_EQ(scene.roots()[0]->name(), "Earlier");
}

TEST_F(SceneFileTest, MissingFileIsReportedByPath) {
  Scene scene(engine, "Gone");
  std::string error;
  EXPECT_FALSE(files.Build(kFixtures / "scenes/Gone.json", scene, error));
  // The end of the message is the system's own text for a file that does not exist, so the reason
  // comes from the failed open and not from a fixed phrase.
  EXPECT_EQ(error, (kFixtures / "scenes/Gone.json").string() +
                       ": cannot read the file: No such file or directory");
}

// Builds Round.json before each test. A failed ASSERT in SetUp makes gtest skip the test body, so
// the tests may count on three roots being there.
class RoundTrip : public SceneFileTest {
 protected:
  void SetUp() override {
    SceneFileTest::SetUp();
    std::string error;
    ASSERT_TRUE(files.Build(kFixtures / "scenes/Round.json", scene, error)) << error;
    ASSERT_EQ(scene.roots().size(), 3u);
  }
  // Declared in the derived class, so it is made after the engine it refers to and destroyed
  // before it.
  Scene scene{engine, "Round"};
  // Roots are taken by position, which relies on the scene keeping the order of the file's
  // "objects" array.
  GameObject& menu() { return Root(scene, 0); }
  GameObject& truck1() { return Root(scene, 1); }
  GameObject& truck2() { return Root(scene, 2); }
};

TEST_F(RoundTrip, ObjectsKeepNamesTagsFlagsAndTransforms) {
  EXPECT_EQ(menu().name(), "Menu");
  EXPECT_EQ(menu().tag(), "MainMenu");
  EXPECT_EQ(menu().transform().localPosition, glm::vec3(1, 2, 3));
  EXPECT_EQ(menu().transform().localScale, glm::vec3(2, 2, 2));
  glm::quat expected = Transform::FromEuler({0, 90, 0});
  // A quaternion and its negative are the same rotation, so the components cannot be compared
  // directly. The absolute dot product of two unit quaternions is 1 when the rotations agree,
  // whichever sign was stored.
  EXPECT_NEAR(glm::abs(glm::dot(menu().transform().localRotation, expected)), 1.0f, 1e-6f);

  GameObject& play = Child(menu(), "PlayButton");
  // The values from here to activeSelf are the defaults for keys an object leaves out: tag
  // "Untagged", position 0, scale 1, active.
  EXPECT_EQ(play.tag(), "Untagged");
  EXPECT_EQ(play.transform().localPosition, glm::vec3(0));
  EXPECT_EQ(play.transform().localScale, glm::vec3(1));
  EXPECT_TRUE(play.activeSelf());

  GameObject& hidden = Child(menu(), "Hidden");
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_TRUE(Child(hidden, "UnderHidden").activeSelf());
  // The child's own flag stays true and only the effective state is false; the file's "active"
  // must not be copied down to children, or showing the parent would leave them hidden.
  EXPECT_FALSE(Child(hidden, "UnderHidden").activeInHierarchy());

  SceneProbe& muted = Probe(Child(menu(), "Muted"));
  EXPECT_FALSE(muted.enabled());
  // A reference that was never bound tests as false.
  EXPECT_FALSE(muted.target);
  EXPECT_TRUE(Probe(play).enabled());
}

TEST_F(RoundTrip, FieldsOfEveryKindBind) {
  SceneProbe& p = Probe(Child(menu(), "PlayButton"));
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, 5);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_EQ(p.label, "Play");
  EXPECT_EQ(p.offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(p.colour, glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_EQ(p.target.get(), &menu());
  // A component reference is written as an object's id and must end at the component that object
  // carries, not at the object.
  EXPECT_EQ(p.other.get(), &Target(menu()));
  // Unwrapped to plain pointers so that one comparison checks the number, the order and the
  // identity of the waypoints, two of which lie inside a prefab instance.
  std::vector<GameObject*> waypoints;
  for (auto& w : p.waypoints) waypoints.push_back(w.get());
  EXPECT_EQ(waypoints,
            (std::vector<GameObject*>{&menu(), &Child(truck1(), "Cab"), &Child(menu(), "Hidden"),
                                      &Child(truck1(), "FrontWheel")}));
}

TEST_F(RoundTrip, HandlersCallTheNamedMethodOnTheNamedObject) {
  SceneProbe& p = Probe(Child(menu(), "PlayButton"));
  ASSERT_EQ(p.onClick.size(), 2u);
  p.onClick[0].Call();
  EXPECT_EQ(Target(menu()).plays, 1);
  // The argument is a double while SetValue takes a float, so the call has to convert it to the
  // parameter's type.
  p.onClick[1].Call(0.5);
  EXPECT_FLOAT_EQ(Target(Child(truck2(), "Cab")).lastValue, 0.5f);
  // Both trucks have a Cab, so the handler could have found the wrong one; the first truck's must
  // be untouched.
  EXPECT_FLOAT_EQ(Target(Child(truck1(), "Cab")).lastValue, 0.0f);
}

TEST_F(RoundTrip, PrefabInstancesTakeTheTreeAndReplaceTheRootsKeys) {
  // Instance keys win; the rest comes from the prefab.
  EXPECT_EQ(truck1().name(), "Truck1");
  // The trucks differ in tag and position although they share a prefab, so where they differ at
  // least one value comes from the instance's own keys.
  EXPECT_EQ(truck1().tag(), "Vehicle");
  EXPECT_EQ(truck1().transform().localPosition, glm::vec3(10, 0, 0));
  EXPECT_EQ(truck1().transform().localScale, glm::vec3(2));
  EXPECT_EQ(truck2().name(), "Truck");
  EXPECT_EQ(truck2().tag(), "Rival");
  EXPECT_EQ(truck2().transform().localPosition, glm::vec3(0, 5, 0));

  // The instance's components and children come after the prefab's own.
  ASSERT_EQ(truck2().components().size(), 2u);
  EXPECT_EQ(Target(truck2()).level, 2);
  std::vector<std::string> children;
  for (auto& c : truck2().children()) children.push_back(c->name());
  // Order counts here: the prefab's Cab and FrontWheel first, then Flag, which the instance adds.
  EXPECT_EQ(children, (std::vector<std::string>{"Cab", "FrontWheel", "Flag"}));
  EXPECT_EQ(Probe(Child(truck2(), "Flag")).target.get(), &truck1());

  // A nested prefab: the inner instance's name and position replace the wheel's.
  GameObject& wheel = Child(truck2(), "FrontWheel");
  EXPECT_EQ(wheel.transform().localPosition, glm::vec3(0, 0, 1));
  EXPECT_EQ(Probe(wheel).label, "wheel");
}

// Both trucks use the same ids inside. Were these looked up across the whole scene, the two probes
// would meet at one Cab, so each truck is compared with its own children by address.
TEST_F(RoundTrip, ReferencesInsideAPrefabStayInTheirInstance) {
  for (GameObject* truck : {&truck1(), &truck2()}) {
    SCOPED_TRACE(truck->name());
    SceneProbe& p = Probe(*truck);
    EXPECT_EQ(p.other.get(), &Target(Child(*truck, "Cab")));
    ASSERT_EQ(p.waypoints.size(), 2u);
    EXPECT_EQ(p.waypoints[0].get(), truck);
    EXPECT_EQ(p.waypoints[1].get(), &Child(*truck, "FrontWheel"));
    GameObject& wheel = Child(*truck, "FrontWheel");
    EXPECT_EQ(Probe(wheel).target.get(), &wheel);
  }
  // The first truck's target is replaced by an override and checked in the next test, so only the
  // second still shows the prefab's reference.
  EXPECT_EQ(Probe(truck2()).target.get(), &Child(truck2(), "Cab"));
}

TEST_F(RoundTrip, OverridesWinOverThePrefabAndTouchOnlyTheirInstance) {
  // The same field in two instances: 9 where the scene overrides it, 1 where it does not. An
  // override written into the prefab itself would change both.
  EXPECT_EQ(Target(Child(truck1(), "Cab")).level, 9);
  EXPECT_EQ(Target(Child(truck2(), "Cab")).level, 1);
  // An override's value is scene text, so its reference resolves among the scene's ids.
  EXPECT_EQ(Probe(truck1()).target.get(), &menu());
  // The truck's own override of its wheel, and the scene's override reaching through it.
  EXPECT_EQ(Probe(Child(truck1(), "FrontWheel")).count, 7);
  // The count of 7 is in both trucks because the truck prefab sets it on the wheel it contains;
  // the label "spare" is set by the scene, so it is in the first truck only.
  EXPECT_EQ(Probe(Child(truck2(), "FrontWheel")).count, 7);
  EXPECT_EQ(Probe(Child(truck1(), "FrontWheel")).label, "spare");
  EXPECT_EQ(Probe(Child(truck2(), "FrontWheel")).label, "wheel");
}

TEST_F(SceneFileTest, BuildingRunsNoLifecycleAndLoadingRunsItForShownObjectsOnly) {
  files.RegisterAll(engine);
  // A scene is registered under its file name without the extension: Round.json as "Round".
  ASSERT_TRUE(engine.HasScene("Round"));
  EXPECT_TRUE(engine.HasScene("Alpha"));
  EXPECT_FALSE(engine.HasScene("notes"));

  Scene built(engine, "Round");
  std::string error;
  ASSERT_TRUE(files.Build(kFixtures / "scenes/Round.json", built, error)) << error;
  // Building alone must not call any hook: a scene that fails halfway would otherwise already have
  // run code in its components.
  EXPECT_TRUE(Trace().empty());

  ASSERT_TRUE(engine.LoadSceneNow("Round"));
  // Counts whole entries from the start of the test, so the numbers add up over the later steps
  // and are not reset by the frame.
  auto count = [](const std::string& entry) {
    return std::count(Trace().begin(), Trace().end(), entry);
  };
  // Every Awake and OnEnable before any Start, which waits for the frame loop.
  EXPECT_EQ(count("Start PlayButton"), 0);
  EXPECT_EQ(count("Awake PlayButton"), 1);
  EXPECT_EQ(count("OnEnable PlayButton"), 1);
  EXPECT_EQ(count("Awake Muted"), 1);
  // A disabled component on an active object is awakened but not enabled, and so gets no Start
  // either.
  EXPECT_EQ(count("OnEnable Muted"), 0);
  // One for each truck, as both wheels have the same name.
  EXPECT_EQ(count("Awake FrontWheel"), 2);
  // Counts are not negative, so a sum of 0 means that neither hook ran.
  EXPECT_EQ(count("Awake Hidden") + count("Awake UnderHidden"), 0);
  // Start runs in the frame loop, so one frame of a sixtieth of a second is enough to see it.
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(count("Start PlayButton"), 1);
  EXPECT_EQ(count("Start Truck1"), 1);
  EXPECT_EQ(count("Start Muted"), 0);
  EXPECT_EQ(count("Start Hidden") + count("Start UnderHidden"), 0);

  // Awake was only put off for the hidden objects. Showing the parent must bring it to the child
  // as well, whose own flag was true all along.
  engine.activeScene()->roots()[0]->FindChild("Hidden")->SetActive(true);
  EXPECT_EQ(count("Awake Hidden"), 1);
  EXPECT_EQ(count("Awake UnderHidden"), 1);
}

// Gives each test a scene folder it can write to, while prefabs still come from the fixtures
// unless a test changes that too.
class SceneFolderTest : public SceneFileTest {
 protected:
  void SetUp() override {
    SceneFileTest::SetUp();
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("rh_scene_files_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    files.sceneDir = dir;
  }
  void TearDown() override {
    fs::remove_all(dir);
    SceneFileTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    // Replaces the whole file. The stream is a temporary, destroyed at the end of the statement,
    // so the text is flushed and closed before the test loads it.
    std::ofstream(dir / name) << text;
  }
  fs::path dir;
};

TEST_F(SceneFolderTest, EditsTakeEffectOnTheNextLoad) {
  Write("Live.json", R"({"objects": [{"name": "First"}]})");
  files.RegisterAll(engine);
  ASSERT_TRUE(engine.LoadSceneNow("Live"));
  EXPECT_NE(engine.Find("First"), nullptr);

  // RegisterAll is not called again: the load has to read the file anew and not use text kept from
  // the registration.
  Write("Live.json", R"({"objects": [{"name": "Second"}]})");
  ASSERT_TRUE(engine.LoadSceneNow("Live"));
  EXPECT_EQ(engine.Find("First"), nullptr);
  EXPECT_NE(engine.Find("Second"), nullptr);

  // A broken edit is refused with the file's message and the running scene stays.
  std::vector<std::string> lines;
  // The sink holds a reference to lines, so it must be removed before lines goes out of scope.
  // That is done before the ASSERT below, which may leave the test early.
  int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
  Write("Live.json", R"({"objects": [{"name": "Third", "oops": 1}]})");
  EXPECT_FALSE(engine.LoadSceneNow("Live"));
  Log::RemoveSink(sink);
  // The scene that is running must be given up only once the new one is built, or a typing error
  // would leave the engine with nothing to show.
  EXPECT_NE(engine.Find("Second"), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find((dir / "Live.json").string() + ": Third: unknown key 'oops'"),
            std::string::npos)
      << lines[0];
}

TEST_F(SceneFolderTest, ADirectoryOrFifoInPlaceOfASceneOrPrefabFailsWithOneMessage) {
  files.prefabDir = dir / "prefabs";
  // Creates the prefab folder along with a directory that is named like a prefab file.
  fs::create_directories(files.prefabDir / "Hollow.json");
  fs::create_directories(dir / "Hollow.json");
  // Opening a fifo to read normally waits until someone opens it for writing. Nobody does here, so
  // a loader that opened it before checking its kind could hang the test instead of failing.
  ASSERT_EQ(::mkfifo((files.prefabDir / "Tube.json").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "Tube.json").c_str(), 0600), 0);
  for (const char* name : {"Hollow", "Tube"}) {
    SCOPED_TRACE(name);
    const std::string file = (dir / (std::string(name) + ".json")).string();
    const std::string prefab = (files.prefabDir / (std::string(name) + ".json")).string();
    Scene scene(engine, name);
    std::string error;
    EXPECT_FALSE(files.Build(file, scene, error));
    EXPECT_EQ(error, file + ": cannot read the file: not a regular file");
    const std::string text =
        R"({"objects": [{"name": "P", "prefab": ")" + std::string(name) + R"("}]})";
    EXPECT_FALSE(files.BuildFromText(text, "t.json", scene, error));
    // The scene's file and object come first, then the prefab's full path and the reason: the
    // fault lies in reaching the prefab, so the object that asked for it is named.
    EXPECT_EQ(error, "t.json: P: prefab '" + std::string(name) + "': " + prefab +
                         ": cannot read the file: not a regular file");
    EXPECT_TRUE(scene.roots().empty());
  }
}

TEST_F(SceneFolderTest, MissingFolderLogsOneError) {
  // This folder is not created, so RegisterAll meets a path that does not exist. It returns
  // normally, and the log line is where the fault shows.
  files.sceneDir = dir / "absent";
  std::vector<std::string> lines;
  int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
  files.RegisterAll(engine);
  Log::RemoveSink(sink);
  // One line for the folder as a whole, which has to name it, so that a wrong path can be told
  // from an empty folder.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("error: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find((dir / "absent").string()), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace rh
