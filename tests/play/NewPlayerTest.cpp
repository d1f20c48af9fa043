// A first-time player with a human's limits - a quarter-second reaction, steering that
// overshoots and corrects - wins the first levels with three stars, levels 1 to 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/NewPlayerRun.h"

namespace rockhaul {
namespace {

using P = HumanPlayer;
using Plan = test::NewPlayerPlan;

// World x of level N's origin is 220 (N - 1).
const std::vector<Plan>& Plans() {
  static const std::vector<Plan> plans = {
      {1,
       "",
       {P::Wait(1.0f), P::Click("ArmButton"), P::WaitShown("Level1/BlastUI/BombHelp/OkButton"),
        P::Click("Level1/BlastUI/BombHelp/OkButton")},
       40.0},
      {2,
       "DeliveryTruck",
       {P::Wait(2.0f), P::Click("Canvas/Help2/OkButton"), P::WaitShown("DeliveryTruck"),
        P::DriveTo(220, 32, 12), P::DriveTo(228, 50, 6), P::DriveTo(262, 50, 12),
        P::DriveTo(280, 62, 6), P::DriveTo(280, 136, 14, 6)},
       90.0},
      // The bucket rides ~6 m ahead of the excavator: it, not the cab, has to reach the pile,
      // the pit and at last the start bay, backing straight down the road.
      {3,
       "Excavator",
       {P::Wait(2.0f), P::Click("Canvas/Help3/OkButton"), P::WaitShown("Excavator"),
        P::Slide("ArmSlider", 14), P::Slide("BucketSlider", 25), P::DriveTo(440, 12, 3, 7),
        P::Stop(), P::WaitShown("CarriedStone"), P::Slide("ArmSlider", -15),
        P::DriveTo(440, 52, 6, 7), P::Stop(), P::WaitShown("Tipped"), P::Wait(2.0f),
        P::ReverseTo(440, -19, 5, 1.5)},
       120.0},
      // The crane weaves past each pair of lane boards on the open half of the road and waits
      // for each site car to go by. Lowering the stick swings the ladle down and ~2 m back
      // towards the cab, so the crane stops with the ladle over the heap's far side; short of
      // that it dips in front of the heap and never fills. At 90 degrees it then hangs over the
      // hopper.
      {4,
       "Crane",
       {P::Wait(2.0f),
        P::Click("Canvas/Help4/OkButton"),
        P::WaitShown("Crane"),
        P::DriveTo(657.6, 27, 6, 1.5),
        P::DriveTo(657.6, 37, 5, 1.5),
        P::DriveTo(662.4, 53, 5, 1.5),
        P::DriveTo(662.4, 63, 5, 1.5),
        P::DriveTo(660, 76, 6, 2),
        P::DriveTo(660, 84, 4, 2),
        P::Stop(),
        P::WaitGoneBy("CrossingCar", 660, 8),
        P::DriveTo(660, 124, 8, 3),
        P::DriveTo(662.4, 137, 5, 1.5),
        P::DriveTo(662.4, 147, 5, 1.5),
        P::DriveTo(657.6, 163, 5, 1.5),
        P::DriveTo(657.6, 173, 5, 1.5),
        P::DriveTo(660, 186, 6, 2),
        P::DriveTo(660, 196, 4, 2),
        P::Stop(),
        P::WaitGoneBy("SecondCar", 660, 8),
        P::DriveTo(660, 232, 6, 3),
        P::DriveTo(660, 242.5, 3, 1),
        P::Stop(),
        P::Slide("StickSlider", 80),
        P::WaitShown("LadleFill"),
        P::Slide("StickSlider", 40),
        P::Slide("TurnSlider", 90)},
       150.0},
      // The boulders stand on an arc round the spot where the turret stops: the centre and
      // right ones at the first pad, the left one at the second, past the lane boards.
      {5,
       "Crane",
       {P::Wait(2.0f),
        P::Click("Canvas/Help5/OkButton"),
        P::WaitShown("Crane"),
        P::DriveTo(880, 18, 8, 2),
        P::Stop(),
        P::WaitGoneBy("CrossingCar", 880, 8),
        P::DriveTo(880, 70, 8, 3),
        P::DriveTo(880, 82.5, 3, 1),
        P::Stop(),
        P::Slide("BoomSlider", -10),
        P::Click("DrillOnButton"),
        P::WaitGone("Boulder2"),
        P::Slide("BoomSlider", -30),
        P::Slide("TurnSlider", 50),
        P::Wait(0.5f),
        P::Slide("BoomSlider", -10),
        P::WaitGone("Boulder3"),
        P::Slide("BoomSlider", -30),
        P::Slide("TurnSlider", 0),
        P::Wait(1.0f),
        P::DriveTo(877.6, 111, 5, 1.5),
        P::DriveTo(877.6, 121, 5, 1.5),
        P::DriveTo(882.4, 137, 5, 1.5),
        P::DriveTo(882.4, 147, 5, 1.5),
        P::DriveTo(880, 160, 5, 2),
        P::DriveTo(880, 172.5, 3, 1),
        P::Stop(),
        P::Slide("TurnSlider", -50),
        P::Wait(0.5f),
        P::Slide("BoomSlider", -10)},
       150.0},
  };
  return plans;
}

class NewPlayer : public testing::TestWithParam<Plan> {};

TEST_P(NewPlayer, WinsWithThreeStars) {
  const Plan& plan = GetParam();
  const test::NewPlayerResult run = test::PlayAsNewPlayer(plan);
  ASSERT_EQ(run.scene, "LevelComplete") << "level " << plan.level << ", " << run.story;
  EXPECT_EQ(run.health, 100.0f) << "level " << plan.level;
  EXPECT_EQ(run.stars, 3);
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, NewPlayer, testing::ValuesIn(Plans()), test::LevelCaseName);

}  // namespace
}  // namespace rockhaul
