// How many contacts one collider may have at a time, and who is exempt.
#include "engine/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rh::test {
namespace {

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
