/*
 * Checks how registered component fields take values from JSON and from code, and what they report
 * when they refuse. A probe component carries fields of the supported kinds, and the fixture looks
 * them up by name through the class registry. Binding goes through JSON text and a table of object
 * ids, while direct writes go through a field's set and get. Both give back an empty string on
 * success and an error text otherwise. Most tests are tables of rows run against one probe, so a
 * row can see what earlier rows left behind.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "BindJson.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"

namespace rh {
namespace {

// The object end of references and handlers. The two counters show which method a handler called
// and with what argument.
class CodecTarget : public Component {
 public:
  static constexpr std::string_view kName = "CodecTarget";
  int hits = 0;
  float last = 0.0f;
  void Hit() { ++hits; }
  void Take(float v) { last = v; }
  static void Describe(ClassBuilder<CodecTarget>& c) {
    c.method("Hit", &CodecTarget::Hit).method("Take", &CodecTarget::Take);
  }
};

// Holds one field for each kind of codec under test. The starting values are zero or empty, so a
// successful bind is visible as a change.
class CodecProbe : public Component {
 public:
  static constexpr std::string_view kName = "CodecProbe";
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  double ratio = 0.0;
  std::string label;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 colour{0.0f};
  Ref<GameObject> target;
  Ref<CodecTarget> other;
  std::vector<int> counts;
  std::vector<Ref<GameObject>> waypoints;
  std::vector<Handler> onClick;
  // Shared by all probes and so outlives a single test; a scene must not be able to set it.
  static inline int shared = 0;

  // The strings given here are the names that the tables below use for lookup, so a renamed field
  // has to change in both places.
  static void Describe(ClassBuilder<CodecProbe>& c) {
    c.field("flag", &CodecProbe::flag)
        .field("count", &CodecProbe::count)
        .field("speed", &CodecProbe::speed)
        .field("ratio", &CodecProbe::ratio)
        .field("label", &CodecProbe::label)
        .field("size", &CodecProbe::size)
        .field("offset", &CodecProbe::offset)
        .field("colour", &CodecProbe::colour)
        .field("target", &CodecProbe::target)
        .field("other", &CodecProbe::other)
        .field("counts", &CodecProbe::counts)
        .field("waypoints", &CodecProbe::waypoints)
        .field("onClick", &CodecProbe::onClick)
        .staticField("shared", &CodecProbe::shared);
  }
};

// Ids as a scene file's scope would give them.
class Ids : public BindContext {
 public:
  // The transparent std::less<> lets find take a string_view without first building a std::string.
  std::map<std::string, GameObject*, std::less<>> objects;
  // Null for an unknown id is what leads to the "names no object" errors.
  GameObject* ResolveObject(std::string_view id) override {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second;
  }
};

// Before any component is added: a component finds its class as it is added.
struct Registered {
  // This runs for each test in the process, which works because adding a class a second time
  // changes nothing.
  Registered() {
    Registry::Get().Add<CodecTarget>();
    Registry::Get().Add<CodecProbe>();
  }
};

class FieldCodecs : public ::testing::Test {
 protected:
  // Only a gets a CodecTarget; b goes without, so that it can stand for an object lacking the
  // wanted component.
  void SetUp() override {
    a.AddComponent<CodecTarget>();
    ids.objects = {{"a", &a}, {"b", &b}};
  }

  // Gives "" when the value was taken, otherwise the error text.
  std::string Bind(std::string_view field, std::string_view json) {
    return test::BindJson(probe, field, json, ids);
  }
  // The name must be one that Describe registers, because the result is dereferenced.
  const FieldInfo& Field(std::string_view name) {
    const FieldInfo* f = probe.classInfo()->FindField(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
  }

  // Members are built in the order they are declared: the classes are registered first, then the
  // engine exists, and only then are objects and the probe created from it. Moving registered down
  // would add a component whose class is not yet known.
  Registered registered;
  Engine engine;
  GameObject& a = engine.CreateObject("A");
  GameObject& b = engine.CreateObject("B");
  CodecProbe& probe = engine.CreateObject("P").AddComponent<CodecProbe>();
  Ids ids;
};

// One refused bind: the field, the JSON given to it and the exact error expected.
struct Refused {
  const char* field;
  const char* json;
  const char* error;
};

// The kind follows how the number is written, so 1.0 is refused for an integer although it is
// whole. An array of the wrong length is still reported as "found an array". List errors start
// with the element's index, counted from 0. An unknown reference is quoted by its id ('ghost'),
// but an object lacking the component is quoted by its name ('B', not 'b').
const Refused kRefused[] = {
    {"flag", "0", "expected a boolean, found an integer"},
    {"flag", "null", "expected a boolean, found null"},
    {"count", "1.0", "expected an integer, found a number"},
    {"count", "\"7\"", "expected an integer, found a string"},
    {"speed", "true", "expected a number, found a boolean"},
    {"ratio", "[1]", "expected a number, found an array"},
    {"label", "[\"x\"]", "expected a string, found an array"},
    {"size", "[1, 2, 3]", "expected an array of 2 numbers, found an array"},
    {"offset", "[1, \"2\", 3]", "expected an array of 3 numbers, found an array"},
    {"colour", "{}", "expected an array of 4 numbers, found an object"},
    {"target", "5", "expected an object id (string) or null, found an integer"},
    {"target", "\"ghost\"", "reference 'ghost' names no object"},
    {"other", "\"b\"", "object 'B' carries no CodecTarget"},
    {"other", "\"ghost\"", "reference 'ghost' names no object"},
    {"counts", "{}", "expected an array, found an object"},
    {"counts", "[1, 2.5]", "element 1: expected an integer, found a number"},
    {"waypoints", "[\"a\", \"ghost\"]", "element 1: reference 'ghost' names no object"},
    {"onClick", R"([{"object": "a", "component": "CodecTarget"}])",
     "element 0: expected a handler {\"object\", \"component\", \"method\"}, found an object"},
    {"onClick", R"([{"object": "a", "component": "CodecTarget", "method": 1}])",
     "element 0: expected a handler {\"object\", \"component\", \"method\"}, found an object"},
    {"onClick", R"(["a"])",
     "element 0: expected a handler {\"object\", \"component\", \"method\"}, found a string"},
    {"onClick", R"([{"object": "ghost", "component": "CodecTarget", "method": "Hit"}])",
     "element 0: handler object 'ghost' names no object"},
    {"onClick", R"([{"object": "b", "component": "CodecTarget", "method": "Hit"}])",
     "element 0: handler object 'B' carries no CodecTarget"},
    {"onClick", R"([{"object": "a", "component": "CodecTarget", "method": "Jump"}])",
     "element 0: component CodecTarget has no method 'Jump'"},
    {"shared", "1", "a static field cannot be set by a scene"},
};

TEST_F(FieldCodecs, AValueOfTheWrongKindIsRefusedWithWhatWasExpected) {
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(std::string(r.field) + " = " + r.json);
    EXPECT_EQ(Bind(r.field, r.json), r.error);
  }
  // The refused write to the static field must not have reached the variable either.
  EXPECT_EQ(CodecProbe::shared, 0);
}

TEST_F(FieldCodecs, EachKindBindsItsValue) {
  // The rows include 2^64 - 1, which is too big for a signed 64-bit integer but fine for a float,
  // and a waypoint list naming b twice, which must keep both entries and their order.
  const std::pair<const char*, const char*> values[] = {
      {"flag", "true"},
      {"count", "-12"},
      {"speed", "3"},  // an integer where a number is wanted
      {"ratio", "0.1"},
      {"label", "\"caf\\u00e9\""},
      {"size", "[1, 2.5]"},
      {"offset", "[-1, 0, 18446744073709551615]"},
      {"colour", "[0.25, 0.5, 0.75, 1]"},
      {"target", "\"b\""},
      {"other", "\"a\""},
      {"counts", "[3, 2, 1]"},
      {"waypoints", "[\"b\", \"a\", \"b\"]"},
      {"onClick",
       R"([{"object": "a", "component": "CodecTarget", "method": "Hit"},
           {"object": "a", "component": "CodecTarget", "method": "Take", "note": "extra keys pass"}])"},
  };
  for (auto [field, json] : values) EXPECT_EQ(Bind(field, json), "") << field << " = " << json;

  EXPECT_TRUE(probe.flag);
  EXPECT_EQ(probe.count, -12);
  EXPECT_EQ(probe.speed, 3.0f);
  EXPECT_EQ(probe.ratio, 0.1);
  EXPECT_EQ(probe.label, "caf\xC3\xA9");
  EXPECT_EQ(probe.size, glm::vec2(1.0f, 2.5f));
  // 2^64 - 1 has no exact float; both the bound value and this literal round to 2^64.
  EXPECT_EQ(probe.offset, glm::vec3(-1.0f, 0.0f, 18446744073709551615.0f));
  EXPECT_EQ(probe.colour, glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_EQ(probe.target.get(), &b);
  EXPECT_EQ(probe.other.get(), a.GetComponent<CodecTarget>());
  EXPECT_EQ(probe.counts, (std::vector<int>{3, 2, 1}));
  std::vector<GameObject*> waypoints;
  for (const Ref<GameObject>& w : probe.waypoints) waypoints.push_back(w.get());
  EXPECT_EQ(waypoints, (std::vector<GameObject*>{&b, &a, &b}));
  ASSERT_EQ(probe.onClick.size(), 2u);
  // The first handler is called without an argument and the second with 0.5, which a float holds
  // exactly, so the plain comparison below is sound.
  probe.onClick[0].Call();
  probe.onClick[1].Call(0.5);
  EXPECT_EQ(a.GetComponent<CodecTarget>()->hits, 1);
  EXPECT_EQ(a.GetComponent<CodecTarget>()->last, 0.5f);

  // A list binds whole: a second value replaces the first, and null clears a reference.
  EXPECT_EQ(Bind("waypoints", "[\"a\"]"), "");
  ASSERT_EQ(probe.waypoints.size(), 1u);
  EXPECT_EQ(probe.waypoints[0].get(), &a);
  EXPECT_EQ(Bind("target", "null"), "");
  EXPECT_EQ(probe.target.get(), nullptr);
  EXPECT_EQ(Bind("other", "null"), "");
  EXPECT_EQ(probe.other.get(), nullptr);
}

TEST_F(FieldCodecs, AnIntegerBecomesAFloatInOneRounding) {
  // 2^60 + 2^36 + 1 lies just above half way between two floats; through a double it would
  // land on the half way point and round down to even.
  EXPECT_EQ(Bind("speed", "1152921573326323713"), "");
  // Floats near 2^60 are 2^37 apart, so the half way point is 2^60 + 2^36. Doubles there are 256
  // apart and would lose the final 1 that tips the value upwards.
  EXPECT_EQ(probe.speed, 1152921642045800448.0f);  // 2^60 + 2^37
  EXPECT_EQ(Bind("speed", "-1152921573326323713"), "");
  EXPECT_EQ(probe.speed, -1152921642045800448.0f);
}

TEST_F(FieldCodecs, ValuesWrittenByNameAreCheckedByKindAndReadBack) {
  // The errors here lack the "expected" that starts the messages from JSON binding. readBack is
  // compared after refused writes too, where it is the value left by the row before.
  struct Write {
    const char* field;
    Value value;
    const char* error;  // "" when the write takes
    Value readBack;
  };
  // A float field reads back as a double, so 2 returns as 2.0. The value 0.75 survives the trip
  // through float exactly; 0.1 would not, and is used on the double field. The vector and the two
  // unset references read back as an empty Value, and the empty lists as integer 0.
  const Write writes[] = {
      {"flag", true, "", true},
      {"flag", int64_t{1}, "a boolean, found an integer", true},
      {"count", int64_t{-4}, "", int64_t{-4}},
      {"count", 2.5, "an integer, found a number", int64_t{-4}},
      {"speed", int64_t{2}, "", 2.0},
      {"speed", 0.75, "", 0.75},
      {"speed", std::string("fast"), "a number, found a string", 0.75},
      {"ratio", 0.1, "", 0.1},
      {"label", std::string("x"), "", std::string("x")},
      {"label", true, "a string, found a boolean", std::string("x")},
      {"offset", 1.0, "an array of 3 numbers, found a number", {}},
      {"target", std::string("a"), "an object reference", {}},
      {"other", std::string("a"), "a component reference", {}},
      {"waypoints", int64_t{0}, "an array", int64_t{0}},
      {"onClick", int64_t{0}, "an array", int64_t{0}},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(std::string(w.field) + " = " + ToString(w.value));
    const FieldInfo& f = Field(w.field);
    EXPECT_EQ(f.set(&probe, w.value), w.error);
    EXPECT_EQ(f.get(&probe), w.readBack);
  }
  // Vectors give their numbers instead of a value.
  EXPECT_EQ(Bind("colour", "[0.25, 0.5, 0.75, 1]"), "");
  EXPECT_EQ(Field("colour").numbers(&probe), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  // A scalar field has no numbers function at all, so callers must test for it before calling.
  EXPECT_FALSE(Field("count").numbers);
}

TEST_F(FieldCodecs, NumbersOutOfTheFieldsRangeAreRefusedAndLeaveItAsItWas) {
  struct OutOfRange {
    const char* field;
    const char* json;
    const char* error;
  };
  // Each integer here lies outside 32 bits, and cutting it down would give a plausible wrong
  // value: 5000000000 would become 705032704 and 4294967296 would become 0. The message still
  // prints the full number, even 2^64 - 1.
  const OutOfRange bound[] = {
      {"count", "2147483648",
       "expected an integer from -2147483648 to 2147483647, found 2147483648"},
      {"count", "-2147483649",
       "expected an integer from -2147483648 to 2147483647, found -2147483649"},
      {"count", "5000000000",
       "expected an integer from -2147483648 to 2147483647, found 5000000000"},
      {"count", "18446744073709551615",
       "expected an integer from -2147483648 to 2147483647, found 18446744073709551615"},
      {"speed", "1e300", "expected a number of magnitude at most 3.4028235e+38, found 1e+300"},
      {"speed", "-3.5e38", "expected a number of magnitude at most 3.4028235e+38, found -3.5e+38"},
      {"offset", "[0, 1e39, 0]",
       "element 1: expected a number of magnitude at most 3.4028235e+38, found 1e+39"},
      {"counts", "[1, 4294967296]",
       "element 1: expected an integer from -2147483648 to 2147483647, found 4294967296"},
  };
  // Non-zero starting values, so that a field wrongly reset to zero would show up below.
  ASSERT_EQ(Bind("count", "7"), "");
  ASSERT_EQ(Bind("speed", "1.5"), "");
  ASSERT_EQ(Bind("offset", "[1, 2, 3]"), "");
  for (const OutOfRange& r : bound) {
    SCOPED_TRACE(std::string(r.field) + " = " + r.json);
    EXPECT_EQ(Bind(r.field, r.json), r.error);
  }
  EXPECT_EQ(probe.count, 7);
  EXPECT_EQ(probe.speed, 1.5f);
  // Element 1 was the bad one, yet x is still 1 rather than the 0 that came before it: a vector is
  // written whole or not at all.
  EXPECT_EQ(probe.offset, glm::vec3(1.0f, 2.0f, 3.0f));

  // The same limits hold for writes from code. JSON has no way to write infinity or NaN, so those
  // are tried here, and a double field refuses them as well.
  const std::pair<const char*, Value> written[] = {
      {"count", int64_t{5000000000}},
      {"count", int64_t{-2147483649}},
      {"speed", 1e300},
      {"speed", -std::numeric_limits<double>::infinity()},
      {"ratio", std::numeric_limits<double>::infinity()},
      {"ratio", std::numeric_limits<double>::quiet_NaN()},
  };
  ASSERT_EQ(Field("ratio").set(&probe, 0.25), "");
  for (const auto& [field, value] : written) {
    SCOPED_TRACE(std::string(field) + " = " + ToString(value));
    EXPECT_NE(Field(field).set(&probe, value), "");
  }
  EXPECT_EQ(Field("count").set(&probe, int64_t{5000000000}),
            "an integer from -2147483648 to 2147483647, found 5000000000");
  EXPECT_EQ(Field("speed").set(&probe, 1e300),
            "a number of magnitude at most 3.4028235e+38, found 1e+300");
  EXPECT_EQ(probe.count, 7);
  EXPECT_EQ(probe.speed, 1.5f);
  EXPECT_EQ(probe.ratio, 0.25);
}

TEST_F(FieldCodecs, NumbersAtTheEdgesOfTheRangeBind) {
  EXPECT_EQ(Bind("count", "2147483647"), "");
  EXPECT_EQ(probe.count, 2147483647);
  EXPECT_EQ(Bind("count", "-2147483648"), "");
  EXPECT_EQ(probe.count, -2147483648);
  // The text is slightly below the largest float, but that is the nearest one, so it rounds to it
  // instead of being refused.
  EXPECT_EQ(Bind("speed", "3.4028234e38"), "");
  EXPECT_EQ(probe.speed, std::numeric_limits<float>::max());
  EXPECT_EQ(Field("count").set(&probe, int64_t{-2147483648}), "");
  EXPECT_EQ(Field("speed").set(&probe, -3.4028234e38), "");
  EXPECT_EQ(probe.speed, -std::numeric_limits<float>::max());
}

TEST_F(FieldCodecs, ReferenceFieldsListTheObjectsTheyPointAt) {
  EXPECT_EQ(Bind("target", "\"b\""), "");
  EXPECT_EQ(Bind("other", "\"a\""), "");
  EXPECT_EQ(Bind("waypoints", "[\"a\", \"b\"]"), "");
  EXPECT_EQ(Bind("onClick", R"([{"object": "a", "component": "CodecTarget", "method": "Hit"}])"),
            "");
  EXPECT_EQ(Field("target").objects(&probe), (std::vector<GameObject*>{&b}));
  // A component reference lists the object that carries the component, here a.
  EXPECT_EQ(Field("other").objects(&probe), (std::vector<GameObject*>{&a}));
  EXPECT_EQ(Field("waypoints").objects(&probe), (std::vector<GameObject*>{&a, &b}));
  // A handler counts as a reference to the object it calls.
  EXPECT_EQ(Field("onClick").objects(&probe), (std::vector<GameObject*>{&a}));
  // Unlike numbers, objects can be called on a plain field and gives an empty list.
  EXPECT_TRUE(Field("count").objects(&probe).empty());
}

}  // namespace
}  // namespace rh
