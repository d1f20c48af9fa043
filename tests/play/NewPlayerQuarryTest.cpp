// A first-time player with a human's limits - a quarter-second reaction, steering that
// overshoots and corrects - wins the quarry levels, 6 to 9, with at least one star: loading the
// truck from three piles, hauling through the pocket, both crossings and the lane boards, the
// deep-pit blast and the slalom to the crater.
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
      // The bucket rides ~6 m ahead of the excavator, ~7 m with the arm up: the machine stops
      // that far short of each pile and of the truck's bed, and backs over the next pile with
      // the bucket held high before lowering it.
      {6,
       "Excavator",
       {P::Wait(2.0f),
        P::Click("Canvas/Help6/OkButton"),
        P::WaitShown("Excavator"),
        P::Slide("ArmSlider", 14),
        P::Slide("BucketSlider", 25),
        P::DriveTo(1100, -10, 3, 1),
        P::Stop(),
        P::WaitShown("CarriedStone1"),
        P::Slide("ArmSlider", -15),
        P::DriveTo(1100, 29, 4, 1),
        P::Stop(),
        P::WaitShown("Pile2"),
        P::ReverseTo(1100, -4.5, 3, 1),
        P::Stop(),
        P::Slide("ArmSlider", 14),
        P::DriveTo(1100, -0.5, 2, 1),
        P::Stop(),
        P::WaitShown("CarriedStone2"),
        P::Slide("ArmSlider", -15),
        P::DriveTo(1100, 29, 4, 1),
        P::Stop(),
        P::WaitShown("Pile3"),
        P::ReverseTo(1100, 5.5, 3, 1),
        P::Stop(),
        P::Slide("ArmSlider", 14),
        P::DriveTo(1100, 9.5, 2, 1),
        P::Stop(),
        P::WaitShown("CarriedStone3"),
        P::Slide("ArmSlider", -15),
        P::DriveTo(1100, 29, 4, 1),
        P::Stop()},
       180.0},
      // Into the pocket, whose bay holds the truck while it loads; then each crossing car is let
      // by, the rockfall passed on the right, and each pair of lane boards passed on the open
      // half of the road. The first car turns back soon after it leaves the road and clips the
      // truck's nose as it pulls away: a knock a first-timer takes, for two stars.
      {7,
       "DumpTruck",
       {P::Wait(2.0f),
        P::Click("Canvas/Help7/OkButton"),
        P::WaitShown("DumpTruck"),
        P::DriveTo(1320, 34, 8, 3),
        P::DriveTo(1311, 46, 4, 2),
        P::Stop(),
        P::WaitShown("LoadSign"),
        P::Wait(3.5f),
        P::DriveTo(1318, 63, 3, 4),
        P::Stop(),
        P::WaitGoneBy("CrossingCar", 1320, 10.5),
        P::DriveTo(1323, 96, 8, 3),
        P::DriveTo(1323, 122, 8, 3),
        P::DriveTo(1330, 142, 4, 3),
        P::DriveTo(1345, 144, 6, 3),
        P::DriveTo(1392, 141, 7, 2),
        P::DriveTo(1410, 141, 6, 2),
        P::DriveTo(1422, 147, 6, 2),
        P::DriveTo(1442, 147, 6, 2),
        P::DriveTo(1462, 146, 4, 3),
        P::DriveTo(1470, 160, 4, 3),
        P::DriveTo(1470, 186, 6, 2),
        P::Stop(),
        P::WaitGoneBy("NorthCar", 1470, 9.5),
        P::DriveTo(1473, 234, 7, 2),
        P::DriveTo(1473, 249, 6, 2),
        P::DriveTo(1467, 262, 6, 2),
        P::DriveTo(1467, 275, 6, 2),
        P::DriveTo(1470, 313, 8, 3)},
       240.0},
      {8,
       "",
       {P::Wait(1.0f), P::Click("Canvas/Help8/OkButton"), P::Click("ArmButton"),
        P::WaitShown("Level8/BlastUI/BombHelp/OkButton"),
        P::Click("Level8/BlastUI/BombHelp/OkButton")},
       40.0},
      // Right of the first barrier row, left of the second, and stopped short of the row along
      // the crater's edge until the crates have opened.
      {9,
       "DeliveryTruck",
       {P::Wait(1.0f), P::Click("Canvas/Help9/OkButton"), P::WaitShown("DeliveryTruck"),
        P::DriveTo(1763.5, -10, 5, 2), P::DriveTo(1763.5, -2, 4, 2), P::DriveTo(1757, 5, 4, 2),
        P::DriveTo(1757, 11, 4, 2), P::DriveTo(1760, 15, 3, 2), P::Stop()},
       60.0},
  };
  return plans;
}

class NewPlayerQuarry : public testing::TestWithParam<Plan> {};

TEST_P(NewPlayerQuarry, WinsWithAStarAtLeast) {
  const Plan& plan = GetParam();
  const test::NewPlayerResult run = test::PlayAsNewPlayer(plan);
  ASSERT_EQ(run.scene, "LevelComplete") << "level " << plan.level << ", " << run.story;
  EXPECT_GE(run.stars, 1) << "level " << plan.level << " with health " << run.health;
}

INSTANTIATE_TEST_SUITE_P(QuarryLevels, NewPlayerQuarry, testing::ValuesIn(Plans()),
                         test::LevelCaseName);

}  // namespace
}  // namespace rockhaul
