/*
 * Steps engines by hand, one sixtieth of a second at a time, to check what follows scaled time:
 * delayed calls, fixed steps and routines; it also covers the random generator. Recorder reports
 * its callbacks through a static pointer to a vector, so a test that points it at a local vector
 * must redirect or clear it before that vector ends. Tests that measure time first run a frame of
 * zero length, so that their counting begins at time 0.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"

namespace rh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class Calls : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::Register();
    Recorder::journal = &journal;
    Log::SetEcho(false);
    obj = &engine.CreateObject("O");
    rec = &obj->AddComponent<Recorder>();
    rec->label = "r";
    // Anything the new component journals in this first frame is cleared next, so the tests see
    // only entries they cause themselves.
    engine.Frame(0);
    journal.clear();
  }
  // The engine member outlives this call. With a null pointer, Recorder drops later callbacks
  // instead of writing to a journal that is about to go.
  void TearDown() override { Recorder::journal = nullptr; }
  // Runs frames until `n` entries match, returns the frame numbers they appeared in.
  std::vector<int64_t> FramesOf(const std::string& entry, int frames) {
    // Runs all the requested frames, even after a match. An entry that occurs twice in one frame
    // gives that frame's number twice.
    std::vector<int64_t> out;
    for (int i = 0; i < frames; ++i) {
      // Only entries added by this frame are searched, so each match gets the right frame number.
      size_t before = journal.size();
      engine.Frame(kFrame);
      for (size_t j = before; j < journal.size(); ++j)
        if (journal[j] == entry) out.push_back(engine.time().frameCount());
    }
    return out;
  }

  std::vector<std::string> journal;
  Engine engine;
  GameObject* obj = nullptr;
  Recorder* rec = nullptr;
};

TEST_F(Calls, DelayedCallFiresAtItsTimeNeverInTheRequestingFrame) {
  struct Case {
    double delay;
    int64_t frame;  // the frame it fires in, requested between frame 0 and 1
  };
  // At 60 frames a second a delay of 0.5 falls due in frame 30 and 1.0 in frame 60. A delay of 0
  // still waits for the next frame, the same one as a delay of a single frame.
  for (Case c : {Case{0.0, 1}, Case{kFrame, 1}, Case{0.5, 30}, Case{1.0, 60}}) {
    Engine e;
    GameObject& o = e.CreateObject("O");
    Recorder& r = o.AddComponent<Recorder>();
    e.Frame(0);
    std::vector<std::string> j;
    // This recorder has no label, so its entries carry the object's name, as in "O.Ping".
    Recorder::journal = &j;
    r.Invoke("Ping", c.delay);
    int64_t fired = -1;
    // The bound ends the loop if the call never fires; fired then stays -1 and the check below
    // fails.
    for (int i = 0; i < 100 && fired < 0; ++i) {
      e.Frame(kFrame);
      if (std::count(j.begin(), j.end(), "O.Ping")) fired = e.time().frameCount();
    }
    EXPECT_EQ(fired, c.frame) << "delay " << c.delay;
    // Restored while j still exists: e is declared before j and so destroyed after it, and
    // callbacks from that destruction need a living vector.
    Recorder::journal = &journal;
  }

  // Requested from inside Update with no delay: next frame, not this one.
  rec->onUpdate = [](Recorder& self) {
    self.Invoke("Ping", 0.0);
    self.onUpdate = nullptr;
  };
  journal.clear();
  engine.Frame(kFrame);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Ping"), 0);
  engine.Frame(kFrame);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Ping"), 1);
}

TEST_F(Calls, OrderByDueTimeThenRequest) {
  // Requested first but due last, so it shows that due time outranks request order. The two calls
  // due at 0.1 then keep the order in which they were requested.
  rec->Invoke("Pong", 0.2);
  rec->Invoke("Ping", 0.1);
  rec->Invoke("Pong", 0.1);
  // No entry is called "x"; the helper serves only to run 20 frames, about 0.33 s, past the last
  // due time.
  FramesOf("x", 20);
  std::vector<std::string> calls;
  for (auto& e : journal)
    if (e == "r.Ping" || e == "r.Pong") calls.push_back(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Ping", "r.Pong", "r.Pong"}));
}

TEST_F(Calls, CancelByNameDropsOnlyThatNameAndOnlyPendingOnes) {
  rec->Invoke("Ping", 0.1);
  rec->Invoke("Ping", 0.2);
  rec->Invoke("Pong", 0.1);
  // Drops both pending Pings and leaves Pong, so after 30 frames (0.5 s) just the later Ping and
  // the Pong have fired.
  rec->CancelInvoke("Ping");
  rec->Invoke("Ping", 0.3);  // requested after the cancel: stays
  FramesOf("x", 30);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Ping"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Pong"), 1);

  journal.clear();
  rec->Invoke("Ping", 0.1);
  rec->Invoke("Pong", 0.1);
  // Without a name, it drops every pending call of the component.
  rec->CancelInvoke();
  FramesOf("x", 30);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Ping"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Pong"), 0);
}

TEST_F(Calls, FireWhileObjectIsOffAndEndWithTheComponent) {
  rec->Invoke("Ping", 0.1);
  // Switching the object off doesn't hold the call back: it is due after 6 frames and must appear
  // once within 10.
  obj->SetActive(false);
  EXPECT_EQ(FramesOf("r.Ping", 10).size(), 1u);

  obj->SetActive(true);
  rec->Invoke("Ping", 0.1);
  engine.Destroy(*obj);
  EXPECT_TRUE(FramesOf("r.Ping", 20).empty());
}

TEST_F(Calls, UnknownNameIsLoggedAndDoesNothing) {
  std::vector<std::string> logs;
  int sink = Log::AddSink([&](std::string_view l) { logs.emplace_back(l); });
  rec->Invoke("OffCollidersPassVeh", 0.5);
  // Removed before any frame runs, so the one message must come from the request itself and not
  // from the due time.
  Log::RemoveSink(sink);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("OffCollidersPassVeh"), std::string::npos);
  EXPECT_EQ(engine.scheduler().pending(), 0u);
}

TEST_F(Calls, TimeScaleFreezesCallsButNotUpdate) {
  rec->Invoke("Ping", 0.1);
  engine.time().SetTimeScale(0.0);
  size_t updates = 0;
  // Two seconds of real time at scale 0: Update runs in all 120 frames, but the call due after 0.1
  // s gets no nearer and fires only once the scale is back at 1.
  for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
  updates = std::count(journal.begin(), journal.end(), "r.Update");
  EXPECT_EQ(updates, 120u);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Ping"), 0);
  EXPECT_DOUBLE_EQ(engine.time().deltaTime(), 0.0);
  engine.time().SetTimeScale(1.0);
  EXPECT_EQ(FramesOf("r.Ping", 10).size(), 1u);
}

class FixedCounter : public Component {
 public:
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};

TEST(Time, FixedStepsFollowScaledTime) {
  struct Case {
    double scale;
    int frames;
    int steps;
  };
  // 0.02 s steps: 60 frames of 1/60 s = 1 s = 50 steps; half speed = 25; paused = 0.
  for (Case c : {Case{1.0, 60, 50}, Case{0.5, 60, 25}, Case{0.0, 60, 0}, Case{2.0, 30, 50}}) {
    Engine e;
    FixedCounter& f = e.CreateObject("F").AddComponent<FixedCounter>();
    e.Frame(0);
    e.time().SetTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) e.Frame(kFrame);
    // Double speed needs only 30 frames to cover the same second of scaled time, hence 50 steps
    // again.
    EXPECT_EQ(f.fixed, c.steps) << "scale " << c.scale;
    EXPECT_NEAR(e.time().time(), c.frames * kFrame * c.scale, 1e-9);
    EXPECT_NEAR(e.time().unscaledTime(), c.frames * kFrame, 1e-9);
  }
}

TEST(Time, TimeScaleChangesAreTraced) {
  Engine e;
  std::vector<std::string> events;
  e.SetTraceSink([&](std::string_view ev) { events.emplace_back(ev); });
  e.time().SetTimeScale(0);
  e.time().SetTimeScale(0);  // no change, no event
  e.time().SetTimeScale(1);
  EXPECT_EQ(events, (std::vector<std::string>{"timescale 0", "timescale 1"}));
}

// Notes the scaled time at each stage of a routine with two waits. The vector belongs to the test
// and must be set before Run starts, as Run writes through the pointer unchecked.
class Waiter : public Component {
 public:
  std::vector<std::pair<std::string, double>>* log = nullptr;
  Routine Run() {
    log->push_back({"begin", engine().time().time()});
    co_await WaitSeconds(0.5);
    log->push_back({"half", engine().time().time()});
    co_await WaitSeconds(1.0);
    log->push_back({"end", engine().time().time()});
  }
};

TEST(Routines, WaitInScaledTimeAndEndWithTheComponent) {
  Engine e;
  GameObject& o = e.CreateObject("W");
  Waiter& w = o.AddComponent<Waiter>();
  std::vector<std::pair<std::string, double>> log;
  w.log = &log;
  e.Frame(0);
  w.StartRoutine(w.Run());
  ASSERT_EQ(log.size(), 1u);  // runs at once up to its first wait
  for (int i = 0; i < 30; ++i) e.Frame(kFrame);
  e.time().SetTimeScale(0);
  for (int i = 0; i < 100; ++i) e.Frame(kFrame);  // paused: no progress
  e.time().SetTimeScale(1);
  // The second wait began at 0.5 and needs 60 running frames; 70 leave a margin, and the 100
  // paused ones count for nothing.
  for (int i = 0; i < 70; ++i) e.Frame(kFrame);
  ASSERT_EQ(log.size(), 3u);
  // Waking one frame late would read about 0.517, so this tolerance also fixes the frame.
  EXPECT_NEAR(log[1].second, 0.5, 1e-6);
  EXPECT_NEAR(log[2].second, 1.5, 1e-6);

  // A second run, cut short by destroying the component's object.
  log.clear();
  w.StartRoutine(w.Run());
  e.Destroy(o);
  for (int i = 0; i < 120; ++i) e.Frame(kFrame);
  // The single entry is the "begin" written by StartRoutine; the destroyed object's routine never
  // reaches its first wake.
  EXPECT_EQ(log.size(), 1u);
}

TEST(RandomGen, SeededSequencesRepeatAndForcedValuesClamp) {
  Random a, b;
  a.Seed(1);
  b.Seed(1);
  for (int i = 0; i < 100; ++i) {
    int v = a.Range(300, 600);
    EXPECT_EQ(v, b.Range(300, 600));
    EXPECT_GE(v, 300);
    EXPECT_LT(v, 600);
  }
  struct Case {
    int forced, min, max, expected;
  };
  // Forced values are clamped to min up to max - 1: 1000 becomes 599 and -5 becomes 300. An empty
  // range such as 5 to 5 gives its minimum.
  for (Case c : {Case{300, 300, 600, 300}, Case{599, 300, 600, 599}, Case{1000, 300, 600, 599},
                 Case{-5, 300, 600, 300}, Case{7, 5, 5, 5}}) {
    a.Force(c.forced);
    EXPECT_EQ(a.Range(c.min, c.max), c.expected) << c.forced;
  }
  a.Force(std::nullopt);
  EXPECT_EQ(a.Range(0, 1), 0);
}

// The host's hold (an advertisement over the game) stops scaled time as a scale of 0 does, but
// leaves the game's scale alone: a game paused under it is still paused when it ends.
TEST(Time, AHoldStandsTimeStillAndLeavesTheGamesScale) {
  Recorder::Register();
  for (double scale : {1.0, 0.0}) {
    Engine e;
    std::vector<std::string> journal, events;
    Recorder::journal = &journal;
    e.SetTraceSink([&](std::string_view ev) { events.emplace_back(ev); });
    GameObject& o = e.CreateObject("O");
    Recorder& r = o.AddComponent<Recorder>();
    FixedCounter& f = o.AddComponent<FixedCounter>();
    e.Frame(0);
    journal.clear();
    e.time().SetTimeScale(scale);
    r.Invoke("Ping", 0.1);
    e.time().SetHeld(true);
    for (int i = 0; i < 60; ++i) e.Frame(kFrame);
    // Compared exactly, since held frames must add nothing at all, not even rounding.
    EXPECT_EQ(e.time().time(), 0.0) << "scale " << scale;
    EXPECT_EQ(f.fixed, 0) << "scale " << scale;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "O.Ping"), 0) << "scale " << scale;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "O.Update"), 60) << "scale " << scale;
    e.time().SetHeld(false);
    EXPECT_EQ(e.time().timeScale(), scale);
    for (int i = 0; i < 60; ++i) e.Frame(kFrame);
    const bool running = scale > 0.0;
    EXPECT_EQ(f.fixed, running ? 50 : 0) << "scale " << scale;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "O.Ping"), running ? 1 : 0)
        << "scale " << scale;
    // Only the game's own pause is a time-scale change.
    EXPECT_EQ(events,
              running ? std::vector<std::string>{} : std::vector<std::string>{"timescale 0"});
    // The journal is local to this round and is destroyed before e, so the shared pointer has to
    // be cleared here.
    Recorder::journal = nullptr;
  }
}

}  // namespace
}  // namespace rh::test
