// The two arrows moved by tweens: the up-and-down loop of delayed calls and the ping-pong sway.
// Both run in scaled time, so a pause holds them where they are.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "missions/MissionComponents.h"
#include "missions/decor/AroowUpdownAnim.h"
#include "missions/decor/ArrowAnim.h"

namespace rockhaul {
namespace {

constexpr double kFrame = 1.0 / 60;
const glm::vec3 kScenePlace{5.0f, 30.0f, -2.0f};

// An arrow placed on a moved and turned stand, so that local and world places differ. Frame 0
// (which takes no time) is the engine's first; the arrow's component starts in the first frame
// after it is switched on.
class Arrows : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    RegisterDecorativeComponents();
    rh::GameObject& stand = e.CreateObject("Stand");
    stand.transform().localPosition = {100.0f, -50.0f, 7.0f};
    stand.transform().localRotation = rh::Transform::FromEuler({0.0f, 90.0f, 0.0f});
    arrow = &stand.CreateChild("Arrow");
    arrow->transform().localPosition = kScenePlace;
  }

  glm::vec3 place() const { return arrow->transform().localPosition; }

  rh::Engine e;
  rh::GameObject* arrow = nullptr;
};

// --- The up-and-down arrow -----------------------------------------------------------------

// Where the arrow should be `t` scaled seconds after its component started: from the scene
// place to 21, then between 25 and 21, each move 1 s long and 1.2 s after the one before.
float BobHeight(double t, float sceneY) {
  const double sinceFirst = t - 0.3;
  if (sinceFirst <= 0.0) return sceneY;
  const int move = static_cast<int>(std::floor(sinceFirst / 1.2));
  const double into = sinceFirst - 1.2 * move;
  const float to = move % 2 == 0 ? 21.0f : 25.0f;
  const float from = move == 0 ? sceneY : (move % 2 == 0 ? 25.0f : 21.0f);
  if (into >= 1.0) return to;
  return from + (to - from) * static_cast<float>(into);
}

TEST_F(Arrows, UpDownMovesBeginAtPointThreeOnePointFiveTwoPointSevenAndRestOnTheEnds) {
  arrow->AddComponent<AroowUpdownAnim>();
  std::vector<double> times;
  std::vector<glm::vec3> places;
  for (int frame = 0; frame <= 330; ++frame) {
    e.Frame(kFrame);
    times.push_back(e.time().time());
    places.push_back(place());
  }

  // A move begins at the last frame the arrow stood still before it moved.
  std::vector<double> starts;
  std::vector<float> rests;
  for (size_t i = 1; i < places.size(); ++i) {
    const bool moving = places[i].y != places[i - 1].y;
    const bool wasStill = i < 2 || places[i - 1].y == places[i - 2].y;
    if (moving && wasStill) {
      starts.push_back(times[i - 1]);
      rests.push_back(places[i - 1].y);
    }
  }
  const double expected[] = {0.3, 1.5, 2.7, 3.9, 5.1};
  ASSERT_EQ(starts.size(), std::size(expected));
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], expected[i], 1e-9) << i;
  // Each rest is exactly on an end, the first one the scene place.
  EXPECT_EQ(rests, (std::vector<float>{30.0f, 21.0f, 25.0f, 21.0f, 25.0f}));
  for (const glm::vec3& p : places) {
    EXPECT_EQ(p.x, kScenePlace.x);
    EXPECT_EQ(p.z, kScenePlace.z);
  }
}

struct BobCase {
  const char* name;
  int switchOnFrame;       // 0: on from the start
  int pauseFrom, pauseTo;  // frames run at time scale 0; equal: no pause
};

const BobCase kBobCases[] = {
    {"on from the start", 0, 0, 0},
    {"switched on at 1 s", 60, 0, 0},
    {"paused in the middle of the first move", 0, 60, 180},
    {"paused before the first call", 0, 6, 36},
    {"paused in a rest", 0, 81, 200},
    {"switched on later and paused", 30, 100, 130},
};

TEST_F(Arrows, UpDownFollowsItsRhythmInScaledTimeAndStandsStillWhilePaused) {
  for (const BobCase& c : kBobCases) {
    SCOPED_TRACE(c.name);
    rh::Engine engine;
    rh::GameObject& bob = engine.CreateObject("Arrow");
    bob.transform().localPosition = kScenePlace;
    bob.SetActive(c.switchOnFrame == 0);
    bob.AddComponent<AroowUpdownAnim>();

    double scaled = 0.0;
    double startedAt = -1.0;
    for (int frame = 0; frame <= 480; ++frame) {
      if (frame == c.switchOnFrame) bob.SetActive(true);
      const bool paused = frame >= c.pauseFrom && frame < c.pauseTo;
      engine.time().SetTimeScale(paused ? 0.0 : 1.0);
      engine.Frame(kFrame);
      if (frame > 0 && !paused) scaled += kFrame;
      if (frame == c.switchOnFrame) startedAt = scaled;
      if (startedAt < 0.0) continue;
      ASSERT_NEAR(bob.transform().localPosition.y, BobHeight(scaled - startedAt, kScenePlace.y),
                  1e-3f)
          << "frame " << frame;
    }
  }
}

// --- The swaying arrow ---------------------------------------------------------------------

struct SwayCase {
  float endX, endZ, time;
};

const SwayCase kSways[] = {{-290.0f, -8.0f, 0.5f}, {0.0f, 40.0f, 1.5f}, {5.25f, -2.0f, 0.25f}};

TEST_F(Arrows, SwayGoesToTheTargetAndBackExactlyWithoutEnd) {
  for (const SwayCase& c : kSways) {
    SCOPED_TRACE("to " + std::to_string(c.endX) + ", " + std::to_string(c.endZ) + " in " +
                 std::to_string(c.time) + " s");
    rh::Engine engine;
    rh::GameObject& stand = engine.CreateObject("Stand");
    stand.transform().localPosition = {40.0f, 3.0f, -9.0f};
    rh::GameObject& sway = stand.CreateChild("Arrow");
    sway.transform().localPosition = kScenePlace;
    auto& anim = sway.AddComponent<ArrowAnim>();
    anim.EndXPos = c.endX;
    anim.EndZPos = c.endZ;
    anim.Time = c.time;

    const int framesPerSweep = static_cast<int>(std::lround(c.time * 60));
    for (int frame = 0; frame <= framesPerSweep * 8; ++frame) {
      engine.Frame(kFrame);
      const glm::vec3 p = sway.transform().localPosition;
      EXPECT_EQ(p.y, kScenePlace.y);
      const int sweep = frame / framesPerSweep;
      const int into = frame % framesPerSweep;
      float f = static_cast<float>(into) / static_cast<float>(framesPerSweep);
      if (sweep % 2 == 1) f = 1.0f - f;
      if (into == 0) {
        // On a turn it stands exactly on an end.
        const bool atTarget = sweep % 2 == 1;
        EXPECT_EQ(p.x, atTarget ? c.endX : kScenePlace.x) << "frame " << frame;
        EXPECT_EQ(p.z, atTarget ? c.endZ : kScenePlace.z) << "frame " << frame;
      } else {
        EXPECT_NEAR(p.x, kScenePlace.x + (c.endX - kScenePlace.x) * f, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(p.z, kScenePlace.z + (c.endZ - kScenePlace.z) * f, 1e-3f) << "frame " << frame;
      }
    }
  }
}

TEST_F(Arrows, SwayHoldsWhilePausedAndThenStillComesBackExactly) {
  auto& anim = arrow->AddComponent<ArrowAnim>();
  anim.EndXPos = 45.0f;
  anim.EndZPos = 8.0f;
  anim.Time = 0.5f;
  for (int frame = 0; frame < 20; ++frame) e.Frame(kFrame);
  const glm::vec3 held = place();
  ASSERT_NE(held.x, kScenePlace.x);

  e.time().SetTimeScale(0.0);
  for (int frame = 0; frame < 90; ++frame) {
    e.Frame(kFrame);
    ASSERT_EQ(place(), held) << "paused frame " << frame;
  }
  e.time().SetTimeScale(1.0);
  // 19 of the 30 frames of the first sweep ran before the pause; 11 more reach the target and
  // 30 more bring it home.
  for (int frame = 0; frame < 11; ++frame) e.Frame(kFrame);
  EXPECT_EQ(place(), glm::vec3(45.0f, kScenePlace.y, 8.0f));
  for (int frame = 0; frame < 30; ++frame) e.Frame(kFrame);
  EXPECT_EQ(place(), kScenePlace);
}

TEST_F(Arrows, SwayToItsOwnPlaceNeverMovesIt) {
  auto& anim = arrow->AddComponent<ArrowAnim>();
  anim.EndXPos = kScenePlace.x;
  anim.EndZPos = kScenePlace.z;
  anim.Time = 0.4f;
  for (int frame = 0; frame < 200; ++frame) {
    e.Frame(kFrame);
    ASSERT_EQ(place(), kScenePlace) << "frame " << frame;
  }
}

}  // namespace
}  // namespace rockhaul
