// A first-time player with a human's limits wins the depot levels unhurt, with at least one
// star: the oil tanker fuels under the pump canopy, takes the road round the pond and the hill,
// gives way to both site cars and parks between the two tankers; the excavator clears both
// rubble heaps into the crusher pit, giving way to the yard car that shuttles across the lane,
// and backs into the start bay.
#include <gtest/gtest.h>

#include <vector>

#include "support/NewPlayerRun.h"
#include "testing/HumanPlayer.h"

namespace rockhaul {
namespace {

using P = HumanPlayer;

using Plan = test::NewPlayerPlan;

// Half the tanker's width with the site car's half length, as on the other road levels.
constexpr float kPathClear = 3.5f;

// World x of level N's origin is 220 (N - 1). The yard car crosses level 12's lane at x 2460
// between z -52 and -8: seen turning at the north end and then well south of the lane, it
// leaves the longest gap before it comes back.
std::vector<P::Step> LetTheYardCarBy() {
  return {P::WaitNear("YardCar", 2460, -10, 1.0f), P::WaitNear("YardCar", 2460, -32, 1.0f)};
}

const std::vector<Plan>& Plans() {
  static const std::vector<Plan> plans = [] {
    // The bucket rides ~6 m ahead of the excavator, so it stops short of each heap and the pit.
    std::vector<P::Step> steps = {P::Wait(2.0f),
                                  P::Click("Canvas/Help12/OkButton"),
                                  P::WaitShown("Excavator"),
                                  P::Slide("ArmSlider", 14),
                                  P::Slide("BucketSlider", 25),
                                  P::DriveTo(2438, -20, 3, 1),
                                  P::Stop(),
                                  P::WaitShown("CarriedStone"),
                                  P::Wait(1.0f),
                                  P::Slide("ArmSlider", -15),
                                  P::DriveTo(2446, -20, 3, 1),
                                  P::Stop()};
    const std::vector<P::Step> giveWay = LetTheYardCarBy();
    steps.insert(steps.end(), giveWay.begin(), giveWay.end());
    const std::vector<P::Step> loads = {P::DriveTo(2470, -20, 5, 2),
                                        P::DriveTo(2497, -20, 3, 1),
                                        P::Stop(),
                                        P::WaitShown("SecondLoad"),
                                        P::Slide("ArmSlider", 14),
                                        P::ReverseTo(2470, -20, 2, 1),
                                        P::Stop(),
                                        P::WaitShown("CarriedStone"),
                                        P::Wait(1.0f),
                                        P::Slide("ArmSlider", -15),
                                        P::DriveTo(2497, -20, 3, 1),
                                        P::Stop(),
                                        P::WaitShown("Tipped"),
                                        P::ReverseTo(2466, -20, 3, 1),
                                        P::Stop()};
    steps.insert(steps.end(), loads.begin(), loads.end());
    steps.insert(steps.end(), giveWay.begin(), giveWay.end());
    steps.push_back(P::ReverseTo(2420, -20, 3, 1));
    // The tanker is held under the canopy while its gauge fills, slows for the right bend past
    // the pond and the left one before the hill, brakes short of the parking row until the site
    // car has gone by, crosses briskly before it comes back, waits the same way for the second
    // car further up and rolls slowly into the bay between the parked tankers. Level 10's origin
    // is at world x 1980.
    const Plan tanker{
        10,
        "OilTanker",
        {P::Wait(1.0f), P::Click("Canvas/Help10/OkButton"), P::Click("Canvas/FuelHelp/OkButton"),
         P::Wait(2.5f), P::DriveTo(1980, 10, 5, 2), P::DriveTo(1985, 28, 3, 3),
         P::DriveTo(1996, 34, 3, 3), P::DriveTo(2005, 38, 3, 3), P::DriveTo(2010, 52, 3, 3),
         P::DriveTo(2010, 65, 3, 1.5f), P::Stop(), P::WaitGoneBy("CrossingCar", 2010, kPathClear),
         P::DriveTo(2010, 114, 6, 2), P::Stop(), P::WaitGoneBy("SecondCar", 2010, kPathClear),
         P::DriveTo(2010, 148, 6, 2), P::DriveTo(2010, 160, 2, 1)},
        200.0};
    return std::vector<Plan>{tanker, {12, "Excavator", steps, 200.0}};
  }();
  return plans;
}

class NewPlayerAtTheDepot : public testing::TestWithParam<Plan> {};

TEST_P(NewPlayerAtTheDepot, WinsWithAStarOrMoreUnhurtByTheirTraffic) {
  const Plan& plan = GetParam();
  const test::NewPlayerResult run = test::PlayAsNewPlayer(plan);
  ASSERT_EQ(run.scene, "LevelComplete") << "level " << plan.level << ", " << run.story;
  EXPECT_GE(run.stars, 1) << "level " << plan.level;
  EXPECT_EQ(run.health, 100.0f) << "level " << plan.level << ", " << run.story;
}

INSTANTIATE_TEST_SUITE_P(DepotLevels, NewPlayerAtTheDepot, testing::ValuesIn(Plans()),
                         test::LevelCaseName);

}  // namespace
}  // namespace rockhaul
