/*
 * Checks the easing curves as plain functions first, then the tweens that use them on objects of a
 * real Engine. The tween tests request a tween, run whole frames of 1/60 s and compare the
 * transform with values worked out by hand, so the moment a tween starts and ends matters to the
 * frame. Requests go through the Tween functions or straight to the engine's TweenRunner, whose
 * count() shows whether finished, stopped and orphaned tweens are gone. Many expected numbers rest
 * on where Placed puts an object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

namespace rh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// ---- Easing curves ---------------------------------------------------------------------------

TEST(Easing, EveryCurveIsExactAtTheEndsAndJoinsThemSmoothly) {
  // Guards the list itself: the loop can check only what AllEases returns, so a curve missing from
  // it would go unnoticed. Adding a curve means changing this number.
  ASSERT_EQ(AllEases().size(), 32u);
  for (EaseType e : AllEases()) {
    std::string name(EaseName(e));
    // The name has to lead back to the same curve, which also rules out two curves under one name.
    EXPECT_EQ(FindEase(name), e) << name;
    EXPECT_EQ(Ease(e, 0.0f), 0.0f) << name;
    EXPECT_EQ(Ease(e, 1.0f), 1.0f) << name;
    // The ends are exact by rule; the curve itself must also arrive there, not jump.
    EXPECT_NEAR(Ease(e, 1e-5f), 0.0f, 0.01f) << name;
    // The tolerance has to admit the steepest ends: easeOutCirc is already about 0.0045 at t =
    // 0.00001.
    EXPECT_NEAR(Ease(e, 1.0f - 1e-5f), 1.0f, 0.01f) << name;
    // Outside 0 to 1 the result is held at the ends, so a frame that overshoots the duration
    // cannot carry a value past its target.
    EXPECT_EQ(Ease(e, -0.5f), 0.0f) << name;
    EXPECT_EQ(Ease(e, 1.5f), 1.0f) << name;
  }
}

// Case, spaces, hyphens and underscores do not matter, and a leading "ease" may be left out. What
// is left must be a whole curve name: "easeOut" gives a direction without a curve, and "--" leaves
// nothing.
TEST(Easing, NamesInTheUsualSpellings) {
  struct Case {
    const char* name;
    std::optional<EaseType> type;
  };
  for (Case c : {
           Case{"linear", EaseType::Linear},
           Case{"Linear", EaseType::Linear},
           Case{"spring", EaseType::Spring},
           Case{"easeOutBack", EaseType::EaseOutBack},
           Case{"easeInOutQuad", EaseType::EaseInOutQuad},
           Case{"EASEINOUTQUAD", EaseType::EaseInOutQuad},
           Case{"ease-out-back", EaseType::EaseOutBack},
           Case{"ease_in_out_sine", EaseType::EaseInOutSine},
           Case{"ease in bounce", EaseType::EaseInBounce},
           Case{"OutElastic", EaseType::EaseOutElastic},
           Case{"inOutCirc", EaseType::EaseInOutCirc},
           Case{"easeOutWobble", std::nullopt},
           Case{"easeOut", std::nullopt},
           Case{"ease", std::nullopt},
           Case{"", std::nullopt},
           Case{"--", std::nullopt},
       }) {
    EXPECT_EQ(FindEase(c.name), c.type) << '"' << c.name << '"';
  }
}

// The points are chosen away from the ends, which are exact by rule and would hide a wrong
// formula. The in-out curves are taken on both sides of the middle, and the two easeOutBounce
// points lie on different arcs of the bounce.
TEST(Easing, CurvesMatchHandComputedValues) {
  struct Case {
    const char* name;
    float t;
    float expected;
  };
  for (Case c : {
           Case{"linear", 0.3f, 0.3f}, Case{"easeInQuad", 0.5f, 0.25f},
           Case{"easeInOutQuad", 0.75f, 0.875f},      // 1 - 0.5^2 / 2
           Case{"easeOutCubic", 0.5f, 0.875f},        // 1 - 0.5^3
           Case{"easeOutQuart", 0.5f, 0.9375f},       // 1 - 0.5^4
           Case{"easeInOutQuint", 0.25f, 0.015625f},  // 16 * 0.25^5
           Case{"easeInSine", 0.5f, 0.2928932f},      // 1 - cos(pi/4)
           Case{"easeInExpo", 0.5f, 0.03125f},        // 2^-5
           Case{"easeOutExpo", 0.5f, 0.96875f},       // 1 - 2^-5
           Case{"easeOutCirc", 0.5f, 0.8660254f},     // sqrt(0.75)
           Case{"easeInBack", 0.5f, -0.0876975f},     // 2.70158 / 8 - 1.70158 / 4
           Case{"easeOutBack", 0.5f, 1.0876975f},     // 1 - 2.70158 / 8 + 1.70158 / 4
           Case{"easeInOutBack", 0.5f, 0.5f},
           Case{"easeOutElastic", 0.1f, 1.25f},     // 2^-1 * sin(pi/6) + 1
           Case{"easeInOutElastic", 0.5f, 0.5f},    // sin(-pi/2) / 2 + 1
           Case{"easeOutBounce", 0.5f, 0.765625f},  // 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75
           Case{"easeOutBounce", 0.9f, 0.988125f},  // 7.5625 * (0.9 - 2.25/2.75)^2 + 0.9375
           Case{"easeInBounce", 0.1f, 0.011875f},   // 1 - easeOutBounce(0.9)
       }) {
    std::optional<EaseType> type = FindEase(c.name);
    // Stops here on an unknown name, since the next line dereferences the result.
    ASSERT_TRUE(type) << c.name;
    EXPECT_NEAR(Ease(*type, c.t), c.expected, 2e-6f) << c.name << " at " << c.t;
  }
}

// f(t) = (sin(t·pi·(0.2 + 2.5·t^3))·(1 - t)^2.2 + t)·(1 + 1.2·(1 - t))
TEST(Easing, SpringFollowsItsFormulaOvershootsAndSettles) {
  struct Case {
    float t;
    float expected;
  };
  // At t = 0.5 the sine's argument is 0.5 * (0.2 + 2.5 * 0.125) = 0.25625 times pi; the other rows
  // follow the same way.
  for (Case c : {
           Case{0.25f, 0.6633367f},  // (sin(0.0597656·pi)·0.75^2.2 + 0.25)·1.9
           Case{0.5f, 1.0510158f},   // (sin(0.25625·pi)·0.5^2.2 + 0.5)·1.6
           Case{0.75f, 0.9863451f},  // (sin(0.9410156·pi)·0.25^2.2 + 0.75)·1.3
       }) {
    EXPECT_NEAR(Ease(EaseType::Spring, c.t), c.expected, 1e-5f) << "t " << c.t;
  }

  float peak = 0.0f;
  float peakAt = 0.0f;
  // Walks the curve in steps of 0.001 to find its highest point, since three exact values say
  // little about the shape between them.
  for (int i = 0; i <= 1000; ++i) {
    float t = i / 1000.0f;
    float f = Ease(EaseType::Spring, t);
    if (f > peak) {
      peak = f;
      peakAt = t;
    }
    if (t >= 0.9f) {
      EXPECT_NEAR(f, 1.0f, 0.01f) << "settled by t " << t;
    }
  }
  EXPECT_GT(peak, 1.08f);
  EXPECT_GT(peakAt, 0.5f);
  EXPECT_LT(peakAt, 0.7f);
  EXPECT_LT(Ease(EaseType::Spring, 0.8f), 0.98f);  // swings back under before it settles
}

// ---- Tweens on objects -----------------------------------------------------------------------

class Tweens : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The sink writes into this fixture's log, so TearDown has to remove it before the fixture
    // goes.
    sink = Log::AddSink([this](std::string_view line) { log.emplace_back(line); });
    engine.Frame(0);
  }
  void TearDown() override { Log::RemoveSink(sink); }

  void Run(double seconds) {
    // Rounds to whole frames, because the quotient may fall just under a whole number: 0.25 s has
    // to be 15 frames, not 14.
    for (long i = std::lround(seconds / kFrame); i > 0; --i) engine.Frame(kFrame);
  }
  TweenRunner& runner() { return engine.tweens(); }

  // An object under a parent that is moved, turned and scaled, so world and local differ.
  GameObject& Nested() {
    GameObject& parent = engine.CreateObject("Parent");
    parent.transform().localPosition = {10.0f, 5.0f, -4.0f};
    parent.transform().localRotation = Transform::FromEuler({0.0f, 30.0f, 0.0f});
    parent.transform().localScale = glm::vec3(2.0f);
    return Placed(parent.CreateChild("Child"));
  }
  GameObject& Root() { return Placed(engine.CreateObject("Root")); }
  // The common starting point: x 1 and scale x 1.5 are where most of the expected values below
  // begin. The three axes differ, so a tween that touches the wrong one shows.
  static GameObject& Placed(GameObject& o) {
    o.transform().localPosition = {1.0f, 2.0f, 3.0f};
    o.transform().localScale = {1.5f, 2.0f, 3.0f};
    o.transform().localRotation = Transform::FromEuler({10.0f, 20.0f, 0.0f});
    return o;
  }

  Engine engine;
  std::vector<std::string> log;
  int sink = 0;
};

enum class Read { Position, Scale, Euler };

// Reads one property in local or world space, so the same check can serve each kind of tween.
glm::vec3 Value(const Transform& t, Read what, bool local) {
  switch (what) {
    case Read::Position:
      return local ? t.localPosition : t.position();
    case Read::Scale:
      return local ? t.localScale : t.lossyScale();
    case Read::Euler:
      return local ? t.localEulerAngles() : t.eulerAngles();
  }
  return {};
}

// Each kind in each space, on a root object (world = local) and under a transformed parent.
// Local space and root objects end bit-exactly; world space under a parent goes through the
// parent's matrix, so it ends within rounding.
TEST_F(Tweens, EveryKindEndsOnItsTargetInEachSpace) {
  struct Case {
    const char* label;
    TweenKind kind;
    bool local;
    // An axis left empty is not named in the tween and must keep its value.
    std::optional<float> x, y, z;
    const char* ease;
    // The end value from the value where the object was placed.
    std::function<glm::vec3(glm::vec3)> end;
  };
  // A From kind runs back to where the object was, so its end is the placed value whatever x, y
  // and z say.
  auto same = [](glm::vec3 placed) { return placed; };
  std::vector<Case> cases = {
      {"move to",
       TweenKind::MoveTo,
       true,
       4.0f,
       -2.0f,
       {},
       "linear",
       [](glm::vec3 p) { return glm::vec3(4.0f, -2.0f, p.z); }},
      {"move from", TweenKind::MoveFrom, true, {}, -2000.0f, {}, "spring", same},
      {"scale from", TweenKind::ScaleFrom, true, 0.0f, 0.0f, {}, "spring", same},
      {"scale by",
       TweenKind::ScaleBy,
       true,
       0.9f,
       0.9f,
       {},
       "linear",
       [](glm::vec3 p) { return glm::vec3(p.x * 0.9f, p.y * 0.9f, p.z); }},
      {"rotate to",
       TweenKind::RotateTo,
       true,
       {},
       300.0f,
       {},
       "easeInOutSine",
       [](glm::vec3 p) { return glm::vec3(p.x, 300.0f, p.z); }},
      {"rotate by",
       TweenKind::RotateBy,
       true,
       {},
       {},
       45.0f,
       "easeOutBack",
       [](glm::vec3 p) { return glm::vec3(p.x, p.y, 45.0f); }},
  };
  // Adds a world-space twin of each case. The size is taken before the loop, as the list grows
  // inside it, and the case is copied first, because push_back may move the elements.
  for (size_t n = cases.size(), i = 0; i < n; ++i) {
    Case world = cases[i];
    world.local = false;
    cases.push_back(world);
  }

  for (const Case& c : cases) {
    for (bool nested : {false, true}) {
      GameObject& o = nested ? Nested() : Root();
      Transform& t = o.transform();
      Read what = c.kind == TweenKind::MoveTo || c.kind == TweenKind::MoveFrom     ? Read::Position
                  : c.kind == TweenKind::RotateTo || c.kind == TweenKind::RotateBy ? Read::Euler
                                                                                   : Read::Scale;
      // Worked out before the tween is added: a From kind changes the object at the call, and the
      // placed value would be lost.
      glm::vec3 target = c.end(Value(t, what, c.local));
      int completed = 0;
      runner().Add(o, c.kind,
                   {.x = c.x,
                    .y = c.y,
                    .z = c.z,
                    .time = 0.5f,
                    .isLocal = c.local,
                    .easeType = c.ease,
                    .onComplete = [&] { ++completed; }});
      // 15 of the tween's 30 frames; the callback must wait for the rest.
      Run(0.25);
      EXPECT_EQ(completed, 0);
      Run(0.25);
      std::string where = std::string(c.label) + (c.local ? " local" : " world") +
                          (nested ? " under a parent" : " at the root");
      EXPECT_EQ(completed, 1) << where;
      EXPECT_EQ(runner().count(), 0u) << where;

      glm::vec3 got = Value(t, what, c.local);
      for (int a = 0; a < 3; ++a) {
        if (what == Read::Euler) {
          // Angles are compared by their remainder over 360, so 300 and -60 count as the same
          // turn.
          EXPECT_NEAR(std::remainder(got[a] - target[a], 360.0f), 0.0f, 2e-3f)
              << where << " axis " << a;
        } else if (c.local || !nested) {
          EXPECT_EQ(got[a], target[a]) << where << " axis " << a;
        } else {
          EXPECT_NEAR(got[a], target[a], 1e-4f) << where << " axis " << a;
        }
      }
      // Under the parent, the world-space values really are not the local ones.
      if (nested) {
        EXPECT_GT(glm::length(got - Value(t, what, !c.local)), 0.1f) << where;
      }
      // Destroying the parent takes the child with it; a root object is destroyed itself.
      engine.Destroy(o.parent() ? *o.parent() : o);
      engine.Frame(kFrame);
    }
  }
}

TEST_F(Tweens, FromKindsSetTheNamedAxesAtTheCallEvenWithADelay) {
  GameObject& o = Root();
  Transform& t = o.transform();
  Tween::MoveFrom(
      o, {.y = -2000.0f, .time = 0.7f, .delay = 0.5f, .isLocal = true, .easeType = "spring"});
  Tween::ScaleFrom(o,
                   {.x = 0.0f, .y = 0.0f, .delay = 0.25f, .isLocal = true, .easeType = "spring"});
  // No frame has run since the calls. Were the start values set after the delay, the object would
  // be seen for half a second at its final place and then jump.
  EXPECT_EQ(t.localPosition, glm::vec3(1.0f, -2000.0f, 3.0f));
  EXPECT_EQ(t.localScale, glm::vec3(0.0f, 0.0f, 3.0f));

  GameObject& nested = Nested();
  glm::vec3 placed = nested.transform().position();
  // Naming world x alone changes more than one local axis under the turned parent, yet world y and
  // z have to stay, within rounding.
  Tween::MoveFrom(nested, {.x = 50.0f, .delay = 0.5f});
  glm::vec3 now = nested.transform().position();
  EXPECT_NEAR(now.x, 50.0f, 1e-4f);
  EXPECT_NEAR(now.y, placed.y, 1e-4f);
  EXPECT_NEAR(now.z, placed.z, 1e-4f);
}

TEST_F(Tweens, NamedAxesOnlyWhileOthersMoveTheRest) {
  for (bool local : {true, false}) {
    GameObject& o = Nested();
    Transform& t = o.transform();
    glm::vec3 start = Value(t, Read::Position, local);
    // Two tweens on different axes of one object, and other code pushing the third.
    Tween::MoveTo(o, {.x = 7.0f, .time = 0.5f, .isLocal = local, .easeType = "easeOutBack"});
    Tween::MoveTo(o, {.y = -3.0f, .time = 0.4f, .isLocal = local, .easeType = "spring"});
    // 40 frames outlast both tweens, of 30 and 24 frames, and push z by 40 * 0.25 = 10.
    for (int i = 0; i < 40; ++i) {
      glm::vec3 p = Value(t, Read::Position, local);
      p.z += 0.25f;
      if (local) {
        t.localPosition = p;
      } else {
        // Writes back all three world axes as just read, so the tweens must cope with others
        // setting the position between their steps.
        t.setPosition(p);
      }
      engine.Frame(kFrame);
    }
    glm::vec3 end = Value(t, Read::Position, local);
    // Local values have to match exactly: 0.25 adds up without rounding, and a finished tween sets
    // its target itself. World values pass through the parent's matrix.
    float tolerance = local ? 0.0f : 1e-3f;
    EXPECT_NEAR(end.x, 7.0f, tolerance) << (local ? "local" : "world");
    EXPECT_NEAR(end.y, -3.0f, tolerance) << (local ? "local" : "world");
    EXPECT_NEAR(end.z, start.z + 10.0f, tolerance) << (local ? "local" : "world");
  }
}

TEST_F(Tweens, DelayHoldsTheStartAndMoveToStartsFromWhereTheObjectIsThen) {
  GameObject& o = Root();
  Transform& t = o.transform();
  Tween::MoveTo(o,
                {.x = 10.0f, .time = 0.5f, .delay = 0.5f, .isLocal = true, .easeType = "linear"});
  Run(0.25);
  EXPECT_EQ(t.localPosition.x, 1.0f);
  t.localPosition.x = 4.0f;  // moved during the delay: the tween starts from here
  Run(0.25);
  // The delay has just ended and the tween has made no progress yet.
  EXPECT_EQ(t.localPosition.x, 4.0f);
  Run(0.25);
  // Half way from 4 to 10. A start taken at the request would give 5.5, half way from 1.
  EXPECT_NEAR(t.localPosition.x, 7.0f, 1e-4f);
  Run(0.25);
  EXPECT_EQ(t.localPosition.x, 10.0f);
}

TEST_F(Tweens, RequestTimeCountsFromTheRequestLikeADelayedCall) {
  // Requested from a component's Update, or between frames: either way the frame that made the
  // request is not tween time, and a 0.5 s tween ends 30 frames later.
  struct Requester : Component {
    std::function<void()> once;
    void Update() override {
      // Empties `once` before calling it, so the request is made in one Update and not again in
      // the next.
      if (once) std::exchange(once, nullptr)();
    }
  };
  for (bool fromUpdate : {true, false}) {
    GameObject& o = Root();
    Requester& r = o.AddComponent<Requester>();
    // A few frames first, so the component is already being updated when the request is handed to
    // it.
    Run(5 * kFrame);
    int64_t requested = -1;
    int64_t ended = -1;
    auto request = [&] {
      requested = engine.time().frameCount();
      Tween::MoveTo(
          o, {.x = 10.0f, .time = 0.5f, .isLocal = true, .easeType = "linear", .onComplete = [&] {
                ended = engine.time().frameCount();
              }});
    };
    if (fromUpdate) {
      r.once = request;
      // This frame's Update makes the request, and x must still be 1 when it is over.
      engine.Frame(kFrame);
      EXPECT_EQ(o.transform().localPosition.x, 1.0f) << "no progress in the request's frame";
    } else {
      request();
    }
    Run(1.0);
    // 0.5 s is 30 frames of 1/60 s, counted from the frame number at the request in both cases.
    EXPECT_EQ(ended - requested, 30) << (fromUpdate ? "from Update" : "between frames");
    engine.Destroy(o);
  }
}

TEST_F(Tweens, TimeScaleZeroFreezesAndOtherScalesStretch) {
  GameObject& o = Root();
  Transform& t = o.transform();
  Tween::MoveTo(o, {.x = 10.0f, .isLocal = true, .easeType = "linear"});
  Tween::ScaleBy(o, {.x = 2.0f, .time = 0.5f, .delay = 0.6f, .isLocal = true});
  Run(0.5);
  // No time is given, so the default of 1 s applies: half way from 1 to 10 is 5.5.
  EXPECT_NEAR(t.localPosition.x, 5.5f, 1e-4f);
  engine.time().SetTimeScale(0.0);
  float held = t.localPosition.x;
  Run(3.0);
  EXPECT_EQ(t.localPosition.x, held);
  EXPECT_EQ(t.localScale.x, 1.5f) << "the delay stands still too";
  engine.time().SetTimeScale(2.0);
  Run(0.1);  // 0.2 s of scaled time
  // 0.5 s before the freeze and 0.2 s after it make 0.7 s: 1 + 9 * 0.7 = 7.3.
  EXPECT_NEAR(t.localPosition.x, 7.3f, 1e-4f);
  Run(0.15);
  EXPECT_EQ(t.localPosition.x, 10.0f);
  // The move is over at 1.0 s. The scaling began at 0.6 s, so it has had 0.4 of its 0.5 s and is
  // still there.
  EXPECT_EQ(runner().count(), 1u);
  Run(0.25);
  EXPECT_EQ(t.localScale.x, 3.0f);
}

TEST_F(Tweens, LoopRestartsFromTheStart) {
  GameObject& o = Root();
  Transform& t = o.transform();
  bool completed = false;
  Tween::MoveTo(o, {.x = 11.0f,
                    .time = 0.5f,
                    .isLocal = true,
                    .easeType = "linear",
                    .loopType = LoopType::Loop,
                    .onComplete = [&] { completed = true; }});
  Run(0.25);
  // Half way from 1 to 11.
  EXPECT_NEAR(t.localPosition.x, 6.0f, 1e-4f);
  Run(0.35);  // 0.1 s into the second run
  // 0.1 of 0.5 s is a fifth of the way: 1 + 10 / 5 = 3.
  EXPECT_NEAR(t.localPosition.x, 3.0f, 1e-4f);
  Run(0.4);  // exactly two runs
  // On the exact end of a run the loop already stands at its start, so x reads 1 and not 11.
  EXPECT_EQ(t.localPosition.x, 1.0f);
  Run(10.25);
  // 11.25 s in all are 22 runs and half of another. No error may have built up over them.
  EXPECT_NEAR(t.localPosition.x, 6.0f, 1e-4f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(runner().count(), 1u);
}

TEST_F(Tweens, PingPongReturnsExactlyToTheStart) {
  struct Case {
    const char* label;
    TweenKind kind;
    TweenArgs args;
  };
  std::vector<Case> cases;
  cases.push_back({"move to",
                   TweenKind::MoveTo,
                   {.x = 10.3f,
                    .z = -0.7f,
                    .time = 0.5f,
                    .isLocal = true,
                    .easeType = "easeInOutQuad",
                    .loopType = LoopType::PingPong}});
  cases.push_back({"scale by",
                   TweenKind::ScaleBy,
                   {.x = 0.9f,
                    .y = 0.9f,
                    .time = 0.6f,
                    .isLocal = true,
                    .easeType = "linear",
                    .loopType = LoopType::PingPong}});
  cases.push_back({"move from",
                   TweenKind::MoveFrom,
                   {.y = -2000.0f,
                    .time = 0.7f,
                    .isLocal = true,
                    .easeType = "spring",
                    .loopType = LoopType::PingPong}});
  for (Case& c : cases) {
    GameObject& o = Root();
    Transform& t = o.transform();
    bool scale = c.kind == TweenKind::ScaleBy;
    auto value = [&] { return scale ? t.localScale : t.localPosition; };
    // Read before the arguments are moved into the runner on the next line.
    double period = c.args.time;
    runner().Add(o, c.kind, std::move(c.args));
    glm::vec3 start = value();  // after a From kind has set its values
    Run(period);
    glm::vec3 far = value();
    // After one period it stands at the far end, and after each odd number of periods again; after
    // an even number it is back at the start.
    EXPECT_NE(far, start) << c.label;
    Run(period / 2);
    EXPECT_NE(value(), far) << c.label << ": on the way back";
    Run(period / 2);
    // Compared exactly: coming back within rounding would let the object drift a little with each
    // swing.
    EXPECT_EQ(value(), start) << c.label << " after two periods";
    Run(period);
    EXPECT_EQ(value(), far) << c.label << " after three periods";
    Run(17 * period);
    // 3 + 17 = 20 periods, an even number.
    EXPECT_EQ(value(), start) << c.label << " after twenty periods";
    engine.Destroy(o);
  }
}

// Two tweens on the object and one on its child have to go when it is destroyed, without their
// callbacks. The one on the unrelated object runs on to its end.
TEST_F(Tweens, DestroyedObjectsTakeTheirTweensWithThem) {
  GameObject& o = Root();
  GameObject& child = o.CreateChild("Kid");
  GameObject& other = engine.CreateObject("Other");
  bool completed = false;
  auto done = [&] { completed = true; };
  Tween::MoveTo(o, {.x = 5.0f, .onComplete = done});
  Tween::ScaleBy(o, {.x = 2.0f, .delay = 0.5f, .onComplete = done});
  Tween::RotateBy(child, {.y = 90.0f, .loopType = LoopType::PingPong});
  Tween::MoveTo(other, {.x = 5.0f, .time = 0.5f});
  Run(0.1);
  EXPECT_EQ(runner().count(), 4u);
  engine.Destroy(o);
  Run(0.1);
  EXPECT_EQ(engine.Find("Root"), nullptr);
  // Of the four, the one on "Other" is left.
  EXPECT_EQ(runner().count(), 1u);
  Run(1.0);
  EXPECT_FALSE(completed);
  EXPECT_EQ(runner().count(), 0u);
  EXPECT_EQ(other.transform().position().x, 5.0f);

  // Leaving the scene ends them too.
  engine.AddScene("Next", [](Scene&, std::string&) { return true; });
  // A loop would not end by itself, so a count of 0 afterwards must come from leaving the scene.
  Tween::MoveTo(Root(), {.x = 5.0f, .loopType = LoopType::Loop});
  ASSERT_TRUE(engine.LoadSceneNow("Next"));
  Run(0.1);
  EXPECT_EQ(runner().count(), 0u);
}

TEST_F(Tweens, SwitchedOffObjectsKeepTweening) {
  GameObject& o = Root();
  Tween::MoveTo(o, {.x = 5.0f, .time = 0.5f, .isLocal = true});
  // The engine's runner moves the tween on, not the object's own updates, so switching the object
  // off does not halt it.
  o.SetActive(false);
  Run(0.5);
  EXPECT_EQ(o.transform().localPosition.x, 5.0f);
}

TEST_F(Tweens, StopLeavesValuesWhereTheyStandWithoutCallbacks) {
  GameObject& a = Root();
  GameObject& b = engine.CreateObject("B");
  bool completed = false;
  int move = Tween::MoveTo(a, {.x = 5.0f, .isLocal = true, .easeType = "linear", .onComplete = [&] {
                                 completed = true;
                               }});
  int scale = Tween::ScaleBy(a, {.x = 2.0f, .isLocal = true, .easeType = "linear"});
  int other = Tween::MoveTo(b, {.x = 5.0f, .isLocal = true, .easeType = "linear"});
  Run(0.5);
  // Stops by id, which ends this one tween and leaves the move on the same object running.
  runner().Stop(scale);
  EXPECT_FALSE(runner().IsRunning(scale));
  EXPECT_TRUE(runner().IsRunning(move));
  Run(0.25);
  // Stops whatever still runs on the object; the tween on `b` goes on.
  Tween::Stop(a);
  EXPECT_FALSE(runner().IsRunning(move));
  float x = a.transform().localPosition.x;
  // The move ran 0.75 s: 1 + 4 * 0.75 = 4. The scale was stopped at 0.5 s, half way from 1.5 to 3,
  // which is 2.25.
  EXPECT_NEAR(x, 4.0f, 1e-4f);
  EXPECT_NEAR(a.transform().localScale.x, 2.25f, 1e-4f);
  Run(1.0);
  EXPECT_EQ(a.transform().localPosition.x, x);
  EXPECT_FALSE(completed);
  EXPECT_EQ(b.transform().localPosition.x, 5.0f);
  EXPECT_FALSE(runner().IsRunning(other));
}

TEST_F(Tweens, UnknownEasingLogsOneLineAndEasesLinearly) {
  GameObject& o = Root();
  Tween::MoveTo(o, {.x = 5.0f, .isLocal = true, .easeType = "easeOutWobble"});
  // Logged at the request, before a frame has run, and naming both the easing and the object so
  // that the caller can be found.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("easeOutWobble"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("Root"), std::string::npos) << log[0];
  Run(0.5);
  // Half of the default second on a straight line from 1 to 5.
  EXPECT_NEAR(o.transform().localPosition.x, 3.0f, 1e-4f);
  EXPECT_EQ(log.size(), 1u);
}

// The callback runs while the runner is working through its tweens, so stopping one and adding
// hundreds there must not disturb the pass.
TEST_F(Tweens, CompletionMayStartMoreTweensAndStopOthers) {
  GameObject& o = Root();
  Transform& t = o.transform();
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 200; ++i) crowd.push_back(&engine.CreateObject("C"));
  Tween::MoveTo(*crowd[0], {.x = 1.0f, .loopType = LoopType::Loop});
  Tween::MoveTo(o, {.x = 5.0f, .time = 0.25f, .isLocal = true, .onComplete = [&] {
                      Tween::Stop(*crowd[0]);
                      // Enough new tweens to regrow the runner's storage mid-update.
                      for (GameObject* c : crowd) Tween::MoveTo(*c, {.y = 1.0f, .time = 0.25f});
                      Tween::MoveTo(
                          o, {.x = 1.0f, .time = 0.25f, .isLocal = true, .easeType = "linear"});
                    }});
  Run(0.25);
  EXPECT_EQ(t.localPosition.x, 5.0f);
  // The 200 new tweens on the crowd and the chained one on `o`. The finished move and the stopped
  // loop are no longer counted.
  EXPECT_EQ(runner().count(), 201u);
  engine.Frame(kFrame);
  EXPECT_LT(t.localPosition.x, 5.0f) << "the chained tween runs from the next frame";
  // 16 frames with the one above, enough for the 15 that a 0.25 s tween takes.
  Run(0.25);
  EXPECT_EQ(t.localPosition.x, 1.0f);
  EXPECT_EQ(crowd[199]->transform().position().y, 1.0f);
  EXPECT_EQ(runner().count(), 0u);
}

TEST_F(Tweens, LoopingWithoutATimeRunsOnceAndSaysSo) {
  GameObject& o = Root();
  Tween::MoveTo(o, {.x = 5.0f, .time = 0.0f, .isLocal = true, .loopType = LoopType::PingPong});
  // A run of no length could be repeated without end inside one frame, so the loop is given up for
  // a single run and one line tells of it.
  EXPECT_EQ(log.size(), 1u);
  engine.Frame(kFrame);
  EXPECT_EQ(o.transform().localPosition.x, 5.0f);
  EXPECT_EQ(runner().count(), 0u);
}

// Finish runs a tween to its end at once, whatever is left of its delay and its run: the end
// value exactly and the completion callback once. A loop has no end and runs on.
TEST_F(Tweens, FinishJumpsToTheEndAndCompletesOnce) {
  struct Case {
    const char* what;
    TweenKind kind;
    float delay;
    double before;  // seconds run before Finish
    float end;      // local x at the end; the object is placed at x 1, scale x 1.5
  } cases[] = {
      {"scale from, waiting for its delay", TweenKind::ScaleFrom, 2.0f, 0.5, 1.5f},
      {"scale from, half way", TweenKind::ScaleFrom, 0.0f, 0.5, 1.5f},
      {"scale from, requested this frame", TweenKind::ScaleFrom, 0.5f, 0.0, 1.5f},
      {"move to, waiting for its delay", TweenKind::MoveTo, 1.0f, 0.25, 4.0f},
  };
  for (const Case& c : cases) {
    GameObject& o = Root();
    int completed = 0;
    int id = runner().Add(o, c.kind,
                          {.x = c.kind == TweenKind::MoveTo ? 4.0f : 0.0f,
                           .delay = c.delay,
                           .isLocal = true,
                           .easeType = "spring",
                           .onComplete = [&completed] { ++completed; }});
    // With 0.0 no frame runs, so Finish meets the tween in the state the request left it in.
    Run(c.before);
    runner().Finish(id);
    const Transform& t = o.transform();
    auto x = [&] { return c.kind == TweenKind::MoveTo ? t.localPosition.x : t.localScale.x; };
    EXPECT_EQ(x(), c.end) << c.what;
    EXPECT_EQ(completed, 1) << c.what;
    EXPECT_FALSE(runner().IsRunning(id)) << c.what;
    // Longer than the longest delay and run together, 2 + 1 s, so a tween still alive would show
    // itself.
    Run(3.0);
    // Finishing an id whose tween has ended has to do nothing.
    runner().Finish(id);
    EXPECT_EQ(x(), c.end) << c.what << ": moved after its end";
    EXPECT_EQ(completed, 1) << c.what << ": completed again";
    engine.Destroy(o);
    engine.Frame(kFrame);
  }

  GameObject& o = Root();
  int id = Tween::MoveTo(o, {.x = 11.0f,
                             .time = 0.5f,
                             .isLocal = true,
                             .easeType = "linear",
                             .loopType = LoopType::PingPong});
  Run(0.25);
  runner().Finish(id);
  EXPECT_TRUE(runner().IsRunning(id));
  // Half of the way from 1 to 11: Finish neither moved the loop nor ended it.
  EXPECT_NEAR(o.transform().localPosition.x, 6.0f, 1e-4f) << "a loop left where it was";
}

}  // namespace
}  // namespace rh::test
