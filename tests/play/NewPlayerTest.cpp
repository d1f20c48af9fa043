// A first-time player with a human's limits - a quarter-second reaction, steering that
// overshoots and corrects - wins the first levels with three stars. Levels 1 to 5 so far.
#include <gtest/gtest.h>

#include <vector>

#include "NewPlayerRun.h"
#include "testing/HumanPlayer.h"

namespace rockhaul {
namespace {

using P = HumanPlayer;

using Plan = NewPlayerPlan;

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
      // Lowering the stick swings the ladle down and ~2 m back towards the cab, so the crane
      // stops with the ladle over the heap's far side; short of that it dips in front of the
      // heap and never fills. At 90 degrees it then hangs over the hopper.
      {4,
       "Crane",
       {P::Wait(2.0f), P::Click("Canvas/Help4/OkButton"), P::WaitShown("Crane"),
        P::DriveTo(660, 8, 3, 1), P::Stop(), P::Slide("StickSlider", 80), P::WaitShown("LadleFill"),
        P::Slide("StickSlider", 40), P::Slide("TurnSlider", 90)},
       90.0},
      // The boulders stand on an arc round the spot where the turret stops.
      {5,
       "Crane",
       {P::Wait(2.0f), P::Click("Canvas/Help5/OkButton"), P::WaitShown("Crane"),
        P::DriveTo(880, 2.5, 3, 1), P::Stop(), P::Slide("BoomSlider", -10),
        P::Click("DrillOnButton"), P::WaitGone("Boulder2"), P::Slide("BoomSlider", -30),
        P::Slide("TurnSlider", 50), P::Wait(0.5f), P::Slide("BoomSlider", -10),
        P::WaitGone("Boulder3"), P::Slide("BoomSlider", -30), P::Slide("TurnSlider", -50),
        P::Wait(0.5f), P::Slide("BoomSlider", -10)},
       90.0},
  };
  return plans;
}

class NewPlayer : public testing::TestWithParam<Plan> {};

TEST_P(NewPlayer, WinsWithThreeStars) {
  const Plan& plan = GetParam();
  const NewPlayerRun run = PlayAsNewPlayer(plan);
  ASSERT_EQ(run.scene, "LevelComplete") << run.report;
  EXPECT_EQ(run.health, 100.0f) << "level " << plan.level;
  EXPECT_EQ(run.stars, 3);
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, NewPlayer, testing::ValuesIn(Plans()),
                         [](const testing::TestParamInfo<Plan>& p) {
                           return "Level" + std::to_string(p.param.level);
                         });

}  // namespace
}  // namespace rockhaul
