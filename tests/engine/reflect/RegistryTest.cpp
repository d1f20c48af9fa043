// The class table: names read from the classes, and one body described once for the thin named
// classes built on it.
#include "engine/reflect/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"

namespace rh {
namespace {

class Unnamed : public Component {};
class Plain : public Component {
 public:
  static constexpr std::string_view kName = "TestRegistryPlain";
};
static_assert(!NamedComponent<Unnamed>, "a class without kName must not register");
static_assert(NamedComponent<Plain>);

// One behaviour; the named classes below differ only in their step and what they add.
class Counter : public Component {
 public:
  int count = 0;
  void Bump() { count += step_; }
  void BumpBy(int n) { count += n * step_; }
  int limit() const { return limit_; }
  void setLimit(int v) { limit_ = std::max(v, 0); }

  template <class C>
  static void Describe(ClassBuilder<C>& c) {
    c.field("count", &Counter::count)
        .property("limit", &Counter::limit, &Counter::setLimit)
        .method("Bump", &Counter::Bump)
        .method("BumpBy", &Counter::BumpBy);
  }

 protected:
  explicit Counter(int step) : step_(step) {}

 private:
  int step_;
  int limit_ = 0;
};

struct ByOne : Named<Counter, "TestRegistryByOne", 1> {};

// Written out in full, and with a method of its own added to the shared description.
class ByTen : public Counter {
 public:
  static constexpr std::string_view kName = "TestRegistryByTen";
  ByTen() : Counter(10) {}
  void Reset() { count = 0; }
  static void Describe(ClassBuilder<ByTen>& c) {
    Counter::Describe(c);
    c.method("Reset", &ByTen::Reset);
  }
};

std::vector<std::string> MethodNames(const ClassInfo& info) {
  std::vector<std::string> out;
  for (const MethodInfo& m : info.methods) out.push_back(m.name);
  return out;
}

TEST(Registry, AClassIsKnownByItsOwnNameAndRegisteringItAgainChangesNothing) {
  Registry& r = Registry::Get();
  ClassInfo& first = r.Add<Plain>();
  const size_t known = r.Names().size();
  ClassInfo& again = r.Add<Plain>();

  EXPECT_EQ(&again, &first);
  EXPECT_EQ(r.Names().size(), known);
  EXPECT_EQ(first.name, "TestRegistryPlain");
  EXPECT_EQ(r.Find("TestRegistryPlain"), &first);
  EXPECT_EQ(r.Of(typeid(Plain)), &first);
  std::unique_ptr<Component> made = r.Create("TestRegistryPlain");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<Plain*>(made.get()), nullptr);
}

TEST(Registry, ThinNamedClassesShareOneDescriptionAndKeepTheirOwnBehaviour) {
  Registry& r = Registry::Get();
  r.Add<ByOne>();
  r.Add<ByTen>();
  const ClassInfo* one = r.Find("TestRegistryByOne");
  const ClassInfo* ten = r.Find("TestRegistryByTen");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(MethodNames(*one), (std::vector<std::string>{"Bump", "BumpBy"}));
  EXPECT_EQ(MethodNames(*ten), (std::vector<std::string>{"Bump", "BumpBy", "Reset"}));

  struct Case {
    const char* cls;
    int afterCalls;  // count after Bump and BumpBy(3)
  };
  for (const Case& c : {Case{"TestRegistryByOne", 4}, Case{"TestRegistryByTen", 40}}) {
    SCOPED_TRACE(c.cls);
    std::unique_ptr<Component> made = r.Create(c.cls);
    ASSERT_NE(made, nullptr);
    Engine engine;
    Component& counter = engine.CreateObject("Owner").AddComponent(std::move(made));
    EXPECT_EQ(CallMethod(counter, "Bump"), "");
    EXPECT_EQ(CallMethod(counter, "BumpBy", {Value(int64_t{3})}), "");
    EXPECT_EQ(counter.classInfo()->FindField("count")->get(&counter), Value(int64_t{c.afterCalls}));
    // The property goes through the body's setter, which keeps the limit non-negative.
    const FieldInfo* limit = counter.classInfo()->FindField("limit");
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->set(&counter, Value(int64_t{-5})), "");
    EXPECT_EQ(limit->get(&counter), Value(int64_t{0}));
  }
}

}  // namespace
}  // namespace rh
