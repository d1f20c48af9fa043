// The decorations as scene files carry them: every class and field by its scene name, and the
// game's own menu and level-selection screens in motion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneFile.h"
#include "game/Game.h"
#include "missions/MissionComponents.h"
#include "missions/decor/AroowUpdownAnim.h"
#include "missions/decor/ArrowAnim.h"
#include "missions/decor/DimondRotate.h"
#include "missions/decor/DimondStonesRotate.h"
#include "missions/decor/DrillRotate.h"
#include "missions/decor/LevelSelImagerotate.h"
#include "missions/decor/MissionFanRotate.h"
#include "missions/decor/StoneRotate.h"
#include "missions/decor/circle1rotate.h"
#include "missions/decor/rotatecircle.h"

namespace rockhaul {
namespace {

// Checks decorations from two sources: a small scene written as JSON in the test, and the Menu and
// LevelSelection scenes opened through Game. The first reads the bound fields back before a frame
// runs and then lets everything move for about two seconds; the second notes where objects stand
// after a zero-length frame and measures from there. Both find objects by their scene name, so the
// names are part of what is tested.
constexpr double kFrame = 1.0 / 60;

// The checks are EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
// function that returns a reference.
template <class T>
T& On(rh::Engine& e, const char* object) {
  rh::GameObject* o = e.Find(object);
  EXPECT_NE(o, nullptr) << object;
  T* c = o ? o->GetComponent<T>() : nullptr;
  EXPECT_NE(c, nullptr) << object;
  return *c;
}

TEST(DecorativeSceneFiles, EveryClassAndFieldBindsByItsSceneName) {
  rh::Log::SetEcho(false);
  RegisterDecorativeComponents();
  rh::Engine e;
  e.AddScene("Yard", [](rh::Scene& scene, std::string& error) {
    // The seven speeds differ from one another, so a value bound to the wrong object cannot pass.
    return rh::SceneFiles{}.BuildFromText(R"({"objects": [
      {"name": "Picture", "components": [{"type": "LevelSelImagerotate", "speed": 1.5}]},
      {"name": "Fan", "components": [{"type": "MissionFanRotate", "speed": -6}]},
      {"name": "Gem", "components": [{"type": "DimondRotate", "speed": 2}]},
      {"name": "Bit", "components": [{"type": "DrillRotate", "speed": 12}]},
      {"name": "Ring", "components": [{"type": "circle1rotate", "speed": 0.5}]},
      {"name": "Gems", "components": [{"type": "DimondStonesRotate", "speed": 3}]},
      {"name": "Wheel", "components": [{"type": "rotatecircle", "speed": -1}]},
      {"name": "Bob", "position": [0, 23, 0], "components": [{"type": "AroowUpdownAnim"}]},
      {"name": "Sway", "position": [1, 2, 3],
       "components": [{"type": "ArrowAnim", "EndXPos": 4, "EndZPos": -5, "Time": 0.75}]},
      {"name": "Stone", "position": [7, 8, 9], "rotation": [10, 20, 30],
       "components": [{"type": "StoneRotate"}]}
    ]})",
                                          "Yard.json", scene, error);
  });
  ASSERT_TRUE(e.LoadSceneNow("Yard"));
  EXPECT_EQ(On<LevelSelImagerotate>(e, "Picture").speed, 1.5f);
  EXPECT_EQ(On<MissionFanRotate>(e, "Fan").speed, -6.0f);
  EXPECT_EQ(On<DimondRotate>(e, "Gem").speed, 2.0f);
  EXPECT_EQ(On<DrillRotate>(e, "Bit").speed, 12.0f);
  EXPECT_EQ(On<circle1rotate>(e, "Ring").speed, 0.5f);
  EXPECT_EQ(On<DimondStonesRotate>(e, "Gems").speed, 3.0f);
  EXPECT_EQ(On<rotatecircle>(e, "Wheel").speed, -1.0f);
  On<AroowUpdownAnim>(e, "Bob");
  const ArrowAnim& sway = On<ArrowAnim>(e, "Sway");
  EXPECT_EQ(sway.EndXPos, 4.0f);
  EXPECT_EQ(sway.EndZPos, -5.0f);
  EXPECT_EQ(sway.Time, 0.75f);

  rh::Transform& stone = e.Find("Stone")->transform();
  // Read back from the loaded object, not worked out from the angles in the text, so the
  // comparison below can be exact.
  const glm::quat turned = stone.localRotation;
  // The engine's first frame takes no time, so 120 frames make 119/60 s, about 1.98. By then Bob
  // is in its second move, from 21 up to 25, at about 22.93, and Sway is 29 of 45 frames into its
  // third sweep. The count matters: one more frame brings Bob to 23, its starting height.
  for (int i = 0; i < 120; ++i) e.Frame(kFrame);
  // The stone's component moves nothing; the loop and the sway have run meanwhile.
  EXPECT_EQ(stone.localPosition, glm::vec3(7, 8, 9));
  EXPECT_EQ(stone.localRotation, turned);
  EXPECT_NE(e.Find("Bob")->transform().localPosition.y, 23.0f);
  EXPECT_NE(e.Find("Sway")->transform().localPosition, glm::vec3(1, 2, 3));
}

// The game's own scenes, loaded as the relay would load them.
class GameScreen : public ::testing::Test {
 protected:
  void SetUp() override { rh::Log::SetEcho(false); }
  // The zero-length frame lets the scene's components start without time passing, so a test can
  // then read the home positions. A failed load ends only this helper, not the test that called
  // it.
  void Open(const char* scene) {
    ASSERT_TRUE(game.engine().LoadSceneNow(scene));
    game.Frame(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kFrame);
  }
  rh::Transform& Object(const char* name) {
    rh::GameObject* o = game.engine().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o->transform();
  }

  Game game;
};

TEST_F(GameScreen, MenuArrowsSwayTowardThePlayButtonAndBack) {
  Open("Menu");
  rh::Transform& left = Object("PlayArrowLeft");
  rh::Transform& right = Object("PlayArrowRight");
  const glm::vec3 leftHome = left.localPosition;
  const glm::vec3 rightHome = right.localPosition;
  const float buttonX = Object("PlayButton").localPosition.x;
  const float leftGap = buttonX - leftHome.x;
  const float rightGap = rightHome.x - buttonX;

  // An arrow with a sweep of 0.5 s is at its target after these 30 frames and home again after 60.
  Frames(30);
  EXPECT_LT(buttonX - left.localPosition.x, leftGap);
  EXPECT_LT(right.localPosition.x - buttonX, rightGap);
  EXPECT_EQ(left.localPosition.y, leftHome.y);

  Frames(30);
  EXPECT_EQ(left.localPosition, leftHome);
  EXPECT_EQ(right.localPosition, rightHome);
}

TEST_F(GameScreen, LevelSelectionWheelTurnsEvenWhilePaused) {
  Open("LevelSelection");
  rh::Transform& wheel = Object("TitleWheel");
  const glm::vec3 place = wheel.localPosition;
  const float speed = On<LevelSelImagerotate>(game.engine(), "TitleWheel").speed;
  // With a speed of 0 the comparison below would hold for a wheel that does not turn at all.
  ASSERT_NE(speed, 0.0f);
  const float before = wheel.localEulerAngles().z;

  game.engine().time().SetTimeScale(0.0);
  Frames(20);
  const float turned = wheel.localEulerAngles().z - before;
  // Euler angles wrap, so whole turns are taken out: at a speed of 20 the wheel goes 400 degrees
  // but shows 40, and 40 - 400 leaves a remainder of 0.
  EXPECT_NEAR(std::remainder(turned - 20.0f * speed, 360.0f), 0.0f, 1e-2f);
  EXPECT_EQ(wheel.localPosition, place);
}

}  // namespace
}  // namespace rockhaul
