// How many contacts one collider may have at a time, and who is exempt.
#include "engine/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rh::test {
namespace {

// Writes "self>other kind" for each contact callback of its object.
class Journal : public Component {
 public:
  static inline std::vector<std::string>* lines = nullptr;
  void OnTriggerEnter(GameObject& o) override { Note("enter", o); }
  void OnTriggerStay(GameObject& o) override { Note("stay", o); }
  void OnTriggerExit(GameObject& o) override { Note("exit", o); }
  void OnCollisionEnter(GameObject& o) override { Note("hit", o); }

 private:
  void Note(const char* kind, GameObject& other) {
    lines->push_back(gameObject().name() + ">" + other.name() + " " + kind);
  }
};

// Steps of reported pairs against the callbacks they make, in order. Pairs are reported in
// the world's order (any order), each the cheap way first; callbacks come pair by pair in the
// order of the colliders' serials, exits of the step before any enter or stay.
TEST(ContactTracker, CallbacksComeInSerialOrderWhateverTheReportOrder) {
  struct Report {
    uint64_t a, b;
    bool trigger;
  };
  struct Expect {
    const char* kind;
    uint64_t a, b;  // lower serial first: side a hears first
  };
  struct Step {
    std::vector<Report> reports;
    std::vector<Expect> calls;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"enters, stays and exits by serial",
       {{{{3, 4, true}, {1, 2, true}, {2, 1, true}, {1, 3, true}},
         {{"enter", 1, 2}, {"enter", 1, 3}, {"enter", 3, 4}}},
        {{{4, 3, true}, {1, 2, true}}, {{"exit", 1, 3}, {"stay", 1, 2}, {"stay", 3, 4}}},
        {{}, {{"exit", 1, 2}, {"exit", 3, 4}}},
        {{}, {}}}},
      {"out of one zone into the next: the exit first",
       {{{{1, 5, true}}, {{"enter", 1, 5}}}, {{{2, 1, true}}, {{"exit", 1, 5}, {"enter", 1, 2}}}}},
      {"a pair that changes kind parts and meets anew",
       {{{{1, 2, true}}, {{"enter", 1, 2}}},
        {{{1, 2, false}}, {{"exit", 1, 2}, {"hit", 1, 2}}},
        {{{2, 1, false}}, {}},
        {{{1, 2, true}}, {{"enter", 1, 2}}}}},
      {"solids hit once a meeting, new and old ones mixed",
       {{{{2, 3, false}}, {{"hit", 2, 3}}},
        {{{1, 4, false}, {3, 2, false}, {1, 2, false}}, {{"hit", 1, 2}, {"hit", 1, 4}}},
        {{{1, 2, false}}, {}},
        {{{2, 3, false}, {1, 2, false}}, {{"hit", 2, 3}}}}},
  };
  Log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    std::vector<ContactSide> sides(6);
    for (uint64_t id = 1; id < sides.size(); ++id) {
      GameObject& o = engine.CreateObject(std::to_string(id));
      o.AddComponent<Journal>();
      sides[id] = {id, &o, nullptr, true};
    }
    engine.Frame(0);
    ContactTracker tracker;
    for (size_t s = 0; s < c.steps.size(); ++s) {
      SCOPED_TRACE("step " + std::to_string(s));
      const Step& step = c.steps[s];
      tracker.BeginStep();
      for (const Report& r : step.reports)
        if (!tracker.TouchingAgain(r.a, r.b, r.trigger))
          tracker.Touching(sides[r.a], sides[r.b], r.trigger);
      tracker.EndStep();
      std::vector<std::string> lines;
      Journal::lines = &lines;
      tracker.Dispatch();
      Journal::lines = nullptr;
      std::vector<std::string> want;
      for (const Expect& e : step.calls) {
        want.push_back(std::to_string(e.a) + ">" + std::to_string(e.b) + " " + e.kind);
        want.push_back(std::to_string(e.b) + ">" + std::to_string(e.a) + " " + e.kind);
      }
      EXPECT_EQ(lines, want);
    }
  }
}

// One hub touching a hundred others for two steps: a moving hub keeps the first
// kMaxPairsPerObject pairs, with one line for the whole run; a static hub (the ground under a
// crowd) keeps them all, whatever the others are.
TEST(ContactTracker, AMovingColliderTouchesAtMostTheLimitAndAStaticOneIsExempt) {
  constexpr int kOthers = 100;
  struct Case {
    const char* name;
    bool hubMoves, othersMove;
    size_t touching;
    size_t lines;
  };
  for (const Case& c : {Case{"moving hub", true, false, kMaxPairsPerObject, 1},
                        Case{"moving hub, moving others", true, true, kMaxPairsPerObject, 1},
                        Case{"static hub", false, true, kOthers, 0}}) {
    SCOPED_TRACE(c.name);
    Log::SetEcho(false);
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](std::string_view l) { lines.emplace_back(l); });
    Engine engine;
    ContactSide hub{1, &engine.CreateObject("Hub"), nullptr, c.hubMoves};
    std::vector<ContactSide> others;
    for (int i = 0; i < kOthers; ++i)
      others.push_back({static_cast<uint64_t>(i + 2),
                        &engine.CreateObject("Crate" + std::to_string(i)), nullptr, c.othersMove});

    ContactTracker tracker;
    for (int step = 0; step < 2; ++step) {
      tracker.BeginStep();
      // As the world reports them: the cheap way first, then with the sides.
      for (const ContactSide& o : others)
        if (!tracker.TouchingAgain(hub.id, o.id, false)) tracker.Touching(hub, o, false);
      tracker.EndStep();
      EXPECT_EQ(tracker.touchingCount(), c.touching) << "step " << step;
    }
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), c.lines);
    if (c.lines) {
      EXPECT_NE(lines[0].find("'Hub' touches more than 64"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace rh::test
