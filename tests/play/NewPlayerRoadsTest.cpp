// A first-time player with a human's limits - a quarter-second late view, a pause before each
// step, steering that overshoots and corrects - wins the road levels with at least one star:
// the oil tanker through its checkpoints, boards and bends to the depot gate, and the dump
// truck round the loop from the quarry bay to the depot zone.
#include <gtest/gtest.h>

#include <vector>

#include "support/NewPlayerRun.h"
#include "testing/HumanPlayer.h"

namespace rockhaul {
namespace {

using P = HumanPlayer;
using Plan = test::NewPlayerPlan;

// Half the width a machine needs, with a crossing car's half length: once the car is that far
// off the machine's line and moving away, it has the longest way to go before it comes back.
constexpr float kPathClear = 3.5f;

// World x of level N's origin is 220 (N - 1).
const std::vector<Plan>& Plans() {
  static const std::vector<Plan> plans = {
      // The tanker waits for the yard car to clear its path, fuels at the first checkpoint,
      // passes the first boards on the right and the second on the left, brakes into the right
      // bend, waits while the cross car goes north over the east road and brakes again into the
      // left bend up to the gate.
      {11,
       "OilTanker",
       {P::Wait(1.0f), P::Click("Canvas/Help11/OkButton"), P::WaitShown("OilTanker"),
        P::DriveTo(2200, -10, 5, 1.5f), P::Stop(), P::WaitGoneBy("SideRoadCar", 2200, kPathClear),
        // Reached well short: the tanker rolls on into the checkpoint, which holds it to fuel.
        P::DriveTo(2200, 8, 5, 6), P::WaitShown("FuelHelp"), P::Click("Canvas/FuelHelp/OkButton"),
        P::WaitShown("TipsHelp"), P::Click("Canvas/TipsHelp/OkButton"),
        P::DriveTo(2201.5f, 34, 5, 2), P::DriveTo(2203, 46, 5, 2), P::DriveTo(2203, 58, 5, 2),
        P::DriveTo(2197.5f, 68, 4, 2), P::DriveTo(2197.5f, 84, 5, 2), P::DriveTo(2198, 104, 6, 2),
        P::DriveTo(2199, 111, 3, 2), P::DriveTo(2218, 125, 3, 2.5f), P::DriveTo(2228, 125, 4, 2),
        P::Stop(), P::WaitNear("CrossCar", 2245, 100, 1), P::WaitNear("CrossCar", 2245, 134, 1),
        P::DriveTo(2262, 125, 7, 2), P::DriveTo(2274, 125, 3, 2), P::DriveTo(2290, 142, 3, 2),
        P::DriveTo(2290, 160, 4, 1.5f), P::DriveTo(2290, 175, 4, 2)},
       200.0},
      // The truck loads in the bay, brakes and turns right up the cross road, keeps left of the
      // parked car and right of the boards, lets the yard car by, brakes into both bends on to
      // the east road and round its parked van, lines up for the gate and lets the depot van by.
      {13,
       "DumpTruck",
       {P::Wait(1.0f),
        P::Click("Canvas/Help13/OkButton"),
        P::WaitShown("DumpTruck"),
        P::DriveTo(2610, -20, 6, 2),
        P::WaitShown("Stones"),
        P::DriveTo(2601, -20, 5, 2),
        P::DriveTo(2588, -6, 3, 2),
        P::DriveTo(2587.5f, 22, 8, 3),
        P::DriveTo(2592, 45, 5, 3),
        P::DriveTo(2592, 62, 5, 2),
        P::DriveTo(2592, 98, 4, 2),
        P::Stop(),
        P::WaitGoneBy("YardCar", 2592, kPathClear),
        P::DriveTo(2592, 126, 6, 3),
        P::DriveTo(2592, 133, 4, 2),
        P::DriveTo(2606, 150, 3, 2),
        P::DriveTo(2625, 152.5f, 5, 2),
        P::DriveTo(2655, 152.5f, 7, 2),
        P::DriveTo(2672, 151, 4, 2),
        P::DriveTo(2699, 135, 3, 2),
        P::DriveTo(2700, 112, 4, 1.5f),
        P::DriveTo(2700, 90, 3, 1.5f),
        P::Stop(),
        P::WaitGoneBy("DepotVan", 2700, kPathClear),
        P::DriveTo(2700, 36, 6, 2)},
       200.0},
  };
  return plans;
}

class NewPlayerOnRoads : public testing::TestWithParam<Plan> {};

TEST_P(NewPlayerOnRoads, WinsWithAStarOrMore) {
  const Plan& plan = GetParam();
  const test::NewPlayerResult run = test::PlayAsNewPlayer(plan);
  ASSERT_EQ(run.scene, "LevelComplete") << "level " << plan.level << ", " << run.story;
  EXPECT_GE(run.stars, 1) << "level " << plan.level << " with health " << run.health;
}

INSTANTIATE_TEST_SUITE_P(RoadLevels, NewPlayerOnRoads, testing::ValuesIn(Plans()),
                         test::LevelCaseName);

}  // namespace
}  // namespace rockhaul
