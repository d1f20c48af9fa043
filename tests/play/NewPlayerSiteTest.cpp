// A first-time player with a human's limits wins levels 14 to 17: the excavator past the
// workers' footpaths, the dump truck through the village, the delivery truck round the car
// park and the excavator down the long barrier road. Each win earns at least one star.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/NewPlayerRun.h"
#include "testing/HumanPlayer.h"

namespace rockhaul {
namespace {

using P = HumanPlayer;

using Plan = test::NewPlayerPlan;

std::vector<P::Step> Join(std::initializer_list<std::vector<P::Step>> parts) {
  std::vector<P::Step> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Level 17's excavator, arm down, runs its bucket into the pile at world x `pile`, lifts the
// stone and backs to the hopper until `tipped` shows.
std::vector<P::Step> LoadAndBack(float pile, const char* tipped) {
  return {P::DriveTo(pile + 12, -20, 6, 1),
          P::Slide("ArmSlider", 14),
          P::DriveTo(pile + 6, -20, 2, 1),
          P::Stop(),
          P::WaitShown("CarriedStone"),
          P::Slide("ArmSlider", -15),
          P::Wait(0.5f),
          P::ReverseTo(3492, -20, 3, 1.5f),
          P::Stop(),
          P::WaitShown(tipped)};
}

// World x of level N's origin is 220 (N - 1). Walkers and crossing cars pace to and fro: the
// player waits where one is seen to have just left the way, and goes.
const std::vector<Plan>& Plans() {
  static const std::vector<Plan> plans = {
      // The bucket rides ~6 m ahead of the excavator, so it stops short of the stone and the pit.
      {14,
       "Excavator",
       {P::Wait(2.0f),
        P::Click("Canvas/Help14/OkButton"),
        P::WaitShown("Excavator"),
        P::Slide("ArmSlider", 14),
        P::Slide("BucketSlider", 25),
        P::DriveTo(2878, -20, 3, 1),
        P::Stop(),
        P::WaitShown("CarriedStone"),
        P::Wait(1.0f),
        P::Slide("ArmSlider", -15),
        P::DriveTo(2889, -20, 3, 1),
        P::Stop(),
        P::WaitNear("Worker1", 2900, -30, 0.6f),
        P::WaitNear("Worker1", 2900, -17.5f, 0.6f),
        P::DriveTo(2906, -20, 8, 1),
        P::Stop(),
        P::WaitNear("Worker2", 2918, -30, 0.6f),
        P::WaitNear("Worker2", 2918, -17.5f, 0.6f),
        P::DriveTo(2928, -20, 8, 1),
        P::Stop(),
        P::WaitShown("Tipped"),
        P::ReverseTo(2924, -20, 2, 1),
        P::Stop(),
        P::WaitNear("Worker2", 2918, -30, 0.6f),
        P::WaitNear("Worker2", 2918, -17.5f, 0.6f),
        P::ReverseTo(2907, -20, 3, 1),
        P::Stop(),
        P::WaitNear("Worker1", 2900, -30, 0.6f),
        P::WaitNear("Worker1", 2900, -17.5f, 0.6f),
        P::ReverseTo(2860, -20, 3, 1)},
       180.0},
      {15,
       "DumpTruck",
       {P::Wait(1.0f),
        P::Click("Canvas/Help15/OkButton"),
        P::WaitShown("DumpTruck"),
        P::DriveTo(3064, -20, 6, 2),
        P::Stop(),
        P::WaitNear("Pedestrian1", 3050, -33, 0.6f),
        P::WaitNear("Pedestrian1", 3050, -11, 0.6f),
        P::DriveTo(3040, -17, 9),
        P::DriveTo(3031, -16.5f, 4, 1.5f),
        P::Stop(),
        P::WaitNear("Pedestrian2", 3024, -33, 0.6f),
        P::WaitNear("Pedestrian2", 3024, -11, 0.6f),
        P::DriveTo(3016, -16.5f, 9),
        P::DriveTo(3000, -23, 9),
        P::DriveTo(2984, -23.5f, 6),
        P::DriveTo(2972, -12, 4),
        P::DriveTo(2970, 14, 9),
        P::DriveTo(2978, 30, 4),
        P::DriveTo(2993, 31.5f, 4, 1.5f),
        P::Stop(),
        P::WaitNear("Pedestrian3", 3002, 46, 1.0f),
        P::DriveTo(3030, 31.5f, 9, 1.5f),
        P::Stop(),
        P::WaitNear("StreetCar", 3100, 38.5f, 1.0f),
        P::WaitNear("StreetCar", 3030, 38.5f, 1.0f),
        P::DriveTo(3045, 37.5f, 5),
        P::DriveTo(3062, 37, 5),
        P::DriveTo(3080, 32, 6),
        P::DriveTo(3127, 33, 8)},
       240.0},
      {16,
       "DeliveryTruck",
       {P::Wait(1.0f),
        P::Click("Canvas/Help16/OkButton"),
        P::WaitShown("DeliveryTruck"),
        P::DriveTo(3316, -20, 8, 2),
        P::DriveTo(3326, -32, 5),
        P::DriveTo(3326, -62, 8),
        P::DriveTo(3334, -75, 5),
        P::DriveTo(3352, -75, 8),
        P::DriveTo(3363.5f, -66, 5),
        P::DriveTo(3363.5f, -52, 4, 2),
        P::DriveTo(3366, -25, 5),
        P::DriveTo(3366, -2, 5, 2),
        P::Stop(),
        P::WaitNear("AisleCar", 3377, 16.5f, 0.6f),
        P::WaitNear("AisleCar", 3362, 16.5f, 0.6f),
        P::DriveTo(3366, 26, 10, 2),
        P::DriveTo(3364, 36, 5, 1.5f),
        P::DriveTo(3364, 46, 5, 1.5f),
        P::DriveTo(3366, 60, 6),
        P::DriveTo(3366, 80, 6),
        P::DriveTo(3374, 94, 4),
        P::DriveTo(3388, 95, 6),
        P::DriveTo(3399, 86, 4),
        P::DriveTo(3400, 52, 5, 2),
        P::Stop(),
        P::WaitNear("AisleCar2", 3383, 35, 0.6f),
        P::WaitNear("AisleCar2", 3407.5f, 35, 0.6f),
        P::DriveTo(3400, 20, 8, 2),
        P::DriveTo(3400, 0, 3, 1)},
       200.0},
      // Each loaded stone is backed all the way to the hopper, the last one on into the bay.
      {17, "Excavator",
       Join({{P::Wait(2.0f), P::Click("Canvas/Help17/OkButton"), P::WaitShown("Excavator"),
              P::Slide("ArmSlider", 14), P::Slide("BucketSlider", 25), P::DriveTo(3510, -20, 3, 1),
              P::Stop(), P::WaitShown("CarriedStone"), P::Slide("ArmSlider", -15),
              P::DriveTo(3489, -20, 4, 1), P::Stop(), P::WaitShown("Stage2")},
             LoadAndBack(3445, "Stage3"),
             LoadAndBack(3396, "Tipped"),
             {P::ReverseTo(3520, -20, 3, 1)}}),
       240.0},
  };
  return plans;
}

class NewPlayerOnSite : public testing::TestWithParam<Plan> {};

TEST_P(NewPlayerOnSite, WinsWithAStarOrMore) {
  const Plan& plan = GetParam();
  const test::NewPlayerResult run = test::PlayAsNewPlayer(plan);
  ASSERT_EQ(run.scene, "LevelComplete") << "level " << plan.level << ", " << run.story;
  EXPECT_GE(run.stars, 1) << "level " << plan.level;
}

INSTANTIATE_TEST_SUITE_P(SiteLevels, NewPlayerOnSite, testing::ValuesIn(Plans()),
                         test::LevelCaseName);

}  // namespace
}  // namespace rockhaul
