// Pedestrians pacing between two points and passengers walking to the bus.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "missions/MissionComponents.h"
#include "missions/pedestrians/CharecetrMovement0to180.h"
#include "missions/pedestrians/Charectermove270to90.h"
#include "missions/pedestrians/WalktoBus.h"
#include "missions/pedestrians/WalktoBus1.h"

namespace rockhaul {
namespace {

// Runs two pedestrian components through the same parameterised tests, then two passenger
// components through one test of their own. PedestrianKind supplies a factory for the component,
// Walker hands its direction flag back as closures, and the Pedestrian fixture builds the points,
// the person and its body. Begin fills in walker and plays a zero-length frame in which the first
// turn happens, so it comes before the helpers that run on. From then on the tests step the game
// clock and compare position, yaw and flag with times worked out from distance and speed.
constexpr double kFrame = 1.0 / 60;

// What a test needs of either pedestrian component; both have the same fields.
struct Walker {
  std::function<bool()> reverseMove;
  std::function<void(bool)> setReverse;
};

struct PedestrianKind {
  const char* name;
  // Builds the component on `o` with its bindings; the speed is 2 units a second.
  std::function<Walker(rh::GameObject& o, rh::GameObject& ship, rh::GameObject& a,
                       rh::GameObject& b)>
      add;
  // Ship's yaw (Euler y in [0, 360)) after a turn, by reverseMove before the turn.
  float yawWhenForward;
  float yawWhenReversed;
};

template <class C>
Walker Add(rh::GameObject& o, rh::GameObject& ship, rh::GameObject& a, rh::GameObject& b) {
  C& c = o.AddComponent<C>();
  c.speed = 2.0f;
  c.Ship = &ship;
  c.pointA = &a;
  c.pointB = &b;
  // The closures refer to the component itself, so they remain usable after Add returns, but only
  // while the object still holds that component.
  return {[&c] { return c.reverseMove; }, [&c](bool r) { c.reverseMove = r; }};
}

// Turns of -270 and -90 degrees read back as yaws of 90 and 270.
const PedestrianKind kKinds[] = {
    {"CharecetrMovement0to180", Add<CharecetrMovement0to180>, 90.0f, 270.0f},
    {"Charectermove270to90", Add<Charectermove270to90>, 270.0f, 90.0f},
};

class Pedestrian : public ::testing::TestWithParam<PedestrianKind> {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    RegisterMissionComponents();
    a = &e.CreateObject("PointA");
    a->transform().localPosition = {0.0f, 0.0f, 0.0f};
    b = &e.CreateObject("PointB");
    b->transform().localPosition = {6.0f, 0.0f, 0.0f};
    person = &e.CreateObject("Person");
    // Nine units off the line between the points, so a position written by the component can be
    // told from one left as it was.
    person->transform().localPosition = {3.0f, 0.0f, 9.0f};
    ship = &person->CreateChild("Body");
    // A pitch of 0.3 radians that a turn has to wipe out; ExpectPureTurn would notice if the yaw
    // were merely added to it.
    ship->transform().localRotation = glm::angleAxis(0.3f, glm::vec3(1.0f, 0.0f, 0.0f));
  }
  void Begin() {
    walker = GetParam().add(*person, *ship, *a, *b);
    e.Frame(0);
  }
  // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost one frame too
  // many. The loop ends only when the game clock moves, so the time scale must not be zero.
  void RunTo(double t) {
    while (e.time().time() + 1e-9 < t) e.Frame(kFrame);
  }
  // Runs frames until the pedestrian turns; returns the game time of that frame.
  double RunToTurn() {
    // A change against this snapshot marks a turn. The limit of 100 s of game time ends the loop
    // for a walker that never turns; the caller's own checks then fail.
    const bool before = walker.reverseMove();
    while (walker.reverseMove() == before && e.time().time() < 100.0) e.Frame(kFrame);
    return e.time().time();
  }
  glm::vec3 at() const { return person->transform().position(); }
  // The turn about the vertical axis alone, whatever Ship's pose was.
  void ExpectPureTurn(float expectedYaw) const {
    const glm::vec3 euler = ship->transform().eulerAngles();
    EXPECT_NEAR(euler.y, expectedYaw, 0.01f);
    EXPECT_NEAR(std::fmod(euler.x + 360.0f, 360.0f), 0.0f, 0.01f);
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 0.0f, 0.01f);
  }

  rh::Engine e;
  rh::GameObject* a = nullptr;
  rh::GameObject* b = nullptr;
  rh::GameObject* person = nullptr;
  rh::GameObject* ship = nullptr;
  Walker walker;
};

TEST_P(Pedestrian, TheFirstFrameStandsOnTheStartAndTurnsAtOnce) {
  Begin();
  EXPECT_EQ(at(), a->transform().position());
  EXPECT_TRUE(walker.reverseMove()) << "the first full leg runs back from pointB";
  ExpectPureTurn(GetParam().yawWhenForward);
}

TEST_P(Pedestrian, StartingReversedStandsOnPointBAndTurnsTheOtherWay) {
  // Begin is not used here because the flag has to be set before the first frame, which already
  // acts on it.
  walker = GetParam().add(*person, *ship, *a, *b);
  walker.setReverse(true);
  e.Frame(0);
  EXPECT_EQ(at(), b->transform().position());
  EXPECT_FALSE(walker.reverseMove());
  ExpectPureTurn(GetParam().yawWhenReversed);
}

// Legs of 6 units at 2 units a second: 3 s each, the turn on the end point, back and forth.
TEST_P(Pedestrian, EachLegLastsItsLengthOverTheSpeedAndEndsWithATurn) {
  Begin();
  const double start = e.time().time();
  RunTo(start + 1.5);
  EXPECT_NEAR(at().x, 3.0f, 0.05f);
  EXPECT_EQ(at().z, 0.0f);
  RunTo(start + 2.98);
  EXPECT_TRUE(walker.reverseMove()) << "still on its first leg, from pointB to pointA";
  EXPECT_GT(at().x, 0.0f);

  EXPECT_NEAR(RunToTurn() - start, 3.0, kFrame + 1e-6);
  EXPECT_EQ(at(), a->transform().position()) << "it stands on the end point";
  EXPECT_FALSE(walker.reverseMove());
  ExpectPureTurn(GetParam().yawWhenReversed);

  const double second = RunToTurn();
  // Two frames of slack: a leg ends on the first frame at or after its 3 s, and the next is timed
  // from that frame, so the lateness adds up.
  EXPECT_NEAR(second - start, 6.0, 2 * kFrame + 1e-6);
  EXPECT_EQ(at(), b->transform().position());
  EXPECT_TRUE(walker.reverseMove());
  ExpectPureTurn(GetParam().yawWhenForward);

  // Many legs later it still alternates, a leg every 3 s (give or take a frame each).
  int turns = 0;
  bool last = walker.reverseMove();
  // From about 6 s on, turns fall due at 9, 12 and so on up to 30 s, which makes eight. The extra
  // half second covers a frame of lateness in each of ten legs, about 0.17 s.
  while (e.time().time() < start + 30.5) {
    e.Frame(kFrame);
    if (walker.reverseMove() != last) ++turns;
    last = walker.reverseMove();
  }
  EXPECT_EQ(turns, 8);
}

TEST_P(Pedestrian, ALongFrameStopsOnTheEndPointWithoutOvershooting) {
  Begin();
  // The leg takes 3 s and the other 4.5 s are dropped: there is one turn, and the 0.75 s frame
  // that follows gives 0.75 * 2 = 1.5 units from pointA.
  e.Frame(7.5);
  EXPECT_EQ(at(), a->transform().position());
  EXPECT_FALSE(walker.reverseMove());
  e.Frame(0.75);
  EXPECT_NEAR(at().x, 1.5f, 1e-4f) << "the next leg starts from the end of that frame";
}

TEST_P(Pedestrian, StandsStillWhilePaused) {
  Begin();
  RunToTurn();
  ASSERT_FALSE(walker.reverseMove());
  e.time().SetTimeScale(0.0);
  for (int i = 0; i < 30; ++i) e.Frame(kFrame);
  EXPECT_EQ(at(), a->transform().position());
  EXPECT_FALSE(walker.reverseMove()) << "paused frames are no new ends";
  e.time().SetTimeScale(1.0);
  RunTo(e.time().time() + 1.0);
  EXPECT_NEAR(at().x, 2.0f, 0.05f) << "it walks on towards pointB";
}

// The points are read every frame; the leg's time stays that of the distance at the start.
TEST_P(Pedestrian, MovingAPointBendsThePathButKeepsTheLegTime) {
  Begin();
  const double start = e.time().time();
  RunTo(start + 1.5);
  // The leg from (6, 0, 0) now ends at (0, 0, 12), about 13.4 units away, which would need 6.7 s
  // at this speed. With the old 3 s kept, the walker is half-way at 1.5 s, near (3, 0, 6).
  a->transform().localPosition = {0.0f, 0.0f, 12.0f};
  e.Frame(kFrame);
  EXPECT_NEAR(at().z, 6.0f, 0.1f) << "half-way to the moved point";
  EXPECT_NEAR(at().x, 3.0f, 0.1f);
  EXPECT_NEAR(RunToTurn() - start, 3.0, kFrame + 1e-6) << "the leg time of the old distance";
  EXPECT_EQ(at(), a->transform().position());
}

// Under a turned and scaled parent, positions do not read back exactly as written; the walk
// must go on all the same.
TEST_P(Pedestrian, KeepsPacingWhereRoundingMovesTheReadBackPosition) {
  rh::GameObject& yard = e.CreateObject("Yard");
  yard.transform().localPosition = {101.3f, 0.7f, -47.9f};
  yard.transform().localRotation =
      glm::angleAxis(0.61f, glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)));
  yard.transform().localScale = {1.37f, 0.91f, 2.03f};
  // The list holds copies of the three pointers, so reassigning the members inside the loop does
  // not disturb it.
  for (rh::GameObject* o : {a, b, person}) {
    rh::GameObject& placed = yard.CreateChild(o->name() + "InYard");
    placed.transform().localPosition = o->transform().localPosition + glm::vec3(0.13f, 0.0f, 0.29f);
    o->setName(o->name() + "Unused");
    if (o == a) a = &placed;
    if (o == b) b = &placed;
    if (o == person) person = &placed;
  }
  ship = &person->CreateChild("Body");
  Begin();
  // Measured in world space, since the yard's scale stretches the 6 units between the points;
  // dividing by the speed of 2 gives seconds per leg.
  const float leg = glm::distance(a->transform().position(), b->transform().position()) / 2.0f;
  int turns = 0;
  bool last = walker.reverseMove();
  while (e.time().time() < 6.5 * leg) {
    e.Frame(kFrame);
    if (walker.reverseMove() != last) ++turns;
    last = walker.reverseMove();
  }
  EXPECT_EQ(turns, 6);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Pedestrian, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<PedestrianKind>& p) {
                           return std::string(p.param.name);
                         });

// Two passengers sent off together: each goes before it reaches the climb point.
class Passengers : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    RegisterMissionComponents();
    climb = &e.CreateObject("ClimbPoint");
    climb->transform().localPosition = {10.0f, 1.5f, 0.0f};
  }
  rh::GameObject& Passenger(const std::string& name, glm::vec3 at) {
    rh::GameObject& p = e.CreateObject(name);
    p.transform().localPosition = at;
    p.AddComponent<rh::Animation>().clips = {"idle", "walk"};
    return p;
  }

  rh::Engine e;
  rh::GameObject* climb = nullptr;
};

TEST_F(Passengers, WalkToTheClimbPointAndAreGoneBeforeTheyArrive) {
  rh::GameObject& first = Passenger("First", {0.0f, 0.0f, 0.0f});
  rh::GameObject& second = Passenger("Second", {0.0f, 0.0f, 7.0f});
  WalktoBus& quick = first.AddComponent<WalktoBus>();
  WalktoBus1& slow = second.AddComponent<WalktoBus1>();
  e.Frame(0);
  quick.StartWalking();
  slow.StartWalking();
  const double start = e.time().time();

  struct Case {
    rh::GameObject* who;
    glm::vec3 from;
    double walk, removal;
  };
  // Listed in order of removal, since the checks below share one clock that only runs forward.
  const Case cases[] = {{&first, {0.0f, 0.0f, 0.0f}, 2.5, 2.3},
                        {&second, {0.0f, 0.0f, 7.0f}, 3.5, 3.2}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.who->GetComponent<rh::Animation>()->playing(), "walk") << c.who->name();
    // The height difference counts here: for the first passenger a level gaze would give a dot
    // product of about 0.989, outside the tolerance.
    const glm::vec3 toClimb = glm::normalize(climb->transform().position() - c.from);
    EXPECT_NEAR(glm::dot(c.who->transform().forward(), toClimb), 1.0f, 1e-5f) << c.who->name();
  }

  // A Ref tests false once its object is gone, which the plain pointers in cases cannot show.
  rh::Ref<rh::GameObject> refs[] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    const float heightAtStart = c.from.y;
    while (e.time().time() + 1e-9 < start + c.removal - 0.02) e.Frame(0.005);
    ASSERT_TRUE(refs[i]) << "removed too early";
    const glm::vec3 now = refs[i]->transform().position();
    // Just before removal the first passenger has walked 2.28 of 2.5 s, a share of 0.912, so x is
    // about 9.12 and the climb point is not yet reached.
    const float share = static_cast<float>((e.time().time() - start) / c.walk);
    const glm::vec3 expected = c.from + (climb->transform().position() - c.from) * share;
    EXPECT_NEAR(now.x, expected.x, 0.03f) << "linear";
    EXPECT_NEAR(now.z, expected.z, 0.03f);
    EXPECT_EQ(now.y, heightAtStart) << "the height is not walked";
    while (e.time().time() + 1e-9 < start + c.removal + 0.01) e.Frame(0.005);
    EXPECT_FALSE(refs[i]) << "removed " << c.removal << " s after the start";
  }
}

}  // namespace
}  // namespace rockhaul
