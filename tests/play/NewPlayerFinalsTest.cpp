// The last levels played by a first-time player with a human's limits: a quarter-second late
// view, a pause before each step, steering that overshoots and corrects. Each is won with at
// least one star.
#include <gtest/gtest.h>

#include <vector>

#include "support/NewPlayerRun.h"
#include "testing/HumanPlayer.h"

namespace rockhaul {
namespace {

using P = HumanPlayer;
// Stopped at a cross track, the player waits for its site car to go by.
constexpr float kFirstCarWait = 6.0f;
constexpr float kSecondCarWait = 12.0f;
constexpr float kCrossStreetWait = 4.0f;
constexpr float kSideRoadWait = 4.0f;
constexpr float kDepotTrackWait = 6.0f;

using FinalPlan = test::NewPlayerPlan;

// World x of level N's origin is 220 (N - 1).
// Level 18's site road runs along +x from the bay at x 3740, z -20; the west road goes up +z
// at x 3846 and the ledge road along +x again at z 116.
const std::vector<FinalPlan>& FinalPlans() {
  static const std::vector<FinalPlan> plans = {
      // The drill cuts only while it sits in the boulder; the site cars are let by, the gates
      // taken one at a time.
      {18,
       "Crane",
       {P::Wait(2.0f),
        P::Click("Canvas/Help18/OkButton"),
        P::WaitShown("Crane"),
        P::DriveTo(3760.5f, -20, 3, 1),
        P::Stop(),
        P::Slide("TurnSlider", 50),
        P::Slide("StickSlider", 50),
        P::Click("DrillOnButton"),
        P::WaitGone("BoulderRight"),
        P::Click("DrillOffButton"),
        P::Slide("StickSlider", 40),
        P::Slide("TurnSlider", 0),
        P::DriveTo(3775, -20, 3, 1),
        P::Stop(),
        P::Wait(kFirstCarWait),
        P::DriveTo(3836, -20, 6, 2),
        P::DriveTo(3846, -6, 3, 2),
        P::DriveTo(3847.7f, 20, 3, 1.5f),
        P::DriveTo(3844.2f, 44, 3, 1.5f),
        P::DriveTo(3847.7f, 68, 3, 1.5f),
        P::DriveTo(3846.3f, 90.5f, 2, 1),
        P::Stop(),
        P::Slide("TurnSlider", -40),
        P::Slide("StickSlider", 50),
        P::Click("DrillOnButton"),
        P::WaitGone("BoulderLeft"),
        P::Click("DrillOffButton"),
        P::Slide("StickSlider", 40),
        P::Slide("TurnSlider", 0),
        P::DriveTo(3846, 104, 3, 2),
        P::DriveTo(3858, 116, 3, 2),
        P::DriveTo(3866, 116, 2, 1),
        P::Stop(),
        P::Wait(kSecondCarWait),
        P::DriveTo(3905, 114.3f, 3, 1.5f),
        P::DriveTo(3925, 117.7f, 3, 1.5f),
        P::DriveTo(3943, 117.8f, 2, 1),
        P::Stop(),
        P::Slide("BoomSlider", 0),
        P::Slide("StickSlider", 0),
        P::Click("DrillOnButton")},
       240.0},
      // Checkpoints hold the truck for a few seconds; the cross street's car is let by, the gate
      // is taken slowly and the yard car is let by before the bay.
      {19,
       "DumpTruck",
       {P::Wait(1.0f),
        P::Click("Canvas/Help19/OkButton"),
        P::WaitShown("DumpTruck"),
        P::DriveTo(3926, -20, 8, 2),
        P::WaitShown("Checkpoint2"),
        P::Wait(3.0f),
        P::DriveTo(3886, -19, 5, 4),
        P::DriveTo(3880, 20, 6, 3),
        P::DriveTo(3880, 80, 8, 2),
        P::Stop(),
        P::WaitShown("Checkpoint3"),
        P::Wait(3.5f),
        P::DriveTo(3880, 102, 5, 3),
        P::Stop(),
        P::Wait(kCrossStreetWait),
        P::DriveTo(3880, 148, 8, 3),
        P::DriveTo(3892, 160, 5, 3),
        P::DriveTo(3970, 160, 10, 2),
        P::WaitShown("Finish"),
        P::Wait(3.5f),
        P::DriveTo(4023, 160, 8, 3),
        P::DriveTo(4035, 148, 5, 3),
        P::DriveTo(4035, 34, 8, 2),
        P::DriveTo(4027, 15, 4, 3),
        P::DriveTo(3985, 14, 6, 2),
        P::DriveTo(3960, 14, 3, 1.5f),
        P::DriveTo(3928, 14, 6, 2),
        P::DriveTo(3915, 24, 4, 3),
        P::Stop(),
        P::WaitGoneBy("YardCar", 3915, 6),
        P::DriveTo(3915, 100, 5, 2)},
       240.0},
      // Held under the pump until the fuel help is closed and the tank is full. On the east road
      // the yard car and the site worker are each seen north of the road, then gone south past
      // it, before the tanker goes on.
      {20,
       "OilTanker",
       {P::Wait(1.0f),
        P::Click("Canvas/Help20/OkButton"),
        P::WaitShown("OilTanker"),
        P::DriveTo(4232, -20, 8, 2),
        P::Stop(),
        P::WaitShown("Canvas/FuelHelp/OkButton"),
        P::Click("Canvas/FuelHelp/OkButton"),
        P::Wait(4.0f),
        P::DriveTo(4240, -20, 5, 3),
        P::DriveTo(4252, 8, 5, 3),
        P::DriveTo(4252, 20, 4, 1.5f),
        P::Stop(),
        P::Wait(kSideRoadWait),
        P::DriveTo(4252, 100, 10, 3),
        P::DriveTo(4249, 124, 4, 3),
        P::DriveTo(4238, 136, 4, 1.5f),
        P::Stop(),
        P::Wait(kDepotTrackWait),
        P::DriveTo(4180, 136, 6, 3),
        P::DriveTo(4152, 162, 4, 3),
        P::DriveTo(4152, 185, 5, 2),
        P::DriveTo(4150, 206, 5, 2),
        P::DriveTo(4156, 221, 3, 2),
        P::DriveTo(4168, 225, 4, 1.5f),
        P::DriveTo(4196, 225, 5, 1.5f),
        P::DriveTo(4212, 225, 4, 2),
        P::Stop(),
        P::WaitNear("YardCar", 4230, 240, 2),
        P::WaitNear("YardCar", 4230, 212, 1.5f),
        P::DriveTo(4250, 225, 5, 2),
        P::Stop(),
        P::WaitNear("SiteWorker", 4268, 236, 1.5f),
        P::WaitNear("SiteWorker", 4268, 217, 1),
        P::DriveTo(4278, 225, 4, 2),
        P::DriveTo(4290, 238, 3, 1.5f),
        P::DriveTo(4290, 258, 3, 1.5f),
        P::DriveTo(4290, 272, 2, 1)},
       240.0},
  };
  return plans;
}

class NewPlayerFinals : public testing::TestWithParam<FinalPlan> {};

TEST_P(NewPlayerFinals, WinsWithAStarAtLeast) {
  const FinalPlan& plan = GetParam();
  const test::NewPlayerResult run = test::PlayAsNewPlayer(plan);
  ASSERT_EQ(run.scene, "LevelComplete") << "level " << plan.level << ", " << run.story;
  EXPECT_GE(run.stars, 1) << "level " << plan.level << " with health " << run.health;
}

INSTANTIATE_TEST_SUITE_P(LastLevels, NewPlayerFinals, testing::ValuesIn(FinalPlans()),
                         test::LevelCaseName);

}  // namespace
}  // namespace rockhaul
