// The vehicle carousel in the level-selection scene: what the label and saved progress say at
// each viewpoint, for every stored unlock count.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SelectionTestSupport.h"
#include "selection/SelectBus.h"
#include "shell/Loading.h"

namespace rockhaul::selection_test {
namespace {

// Progress goes into the store before Load, so the scene's first frame already sees the stored
// count; with no value given, the key stays absent.
struct Carousel : InScene {
  explicit Carousel(std::optional<int> unlocked) : InScene("LevelSelection") {
    if (unlocked) prefs().SetInt("TotalVehiclesUnlocked", *unlocked);
    Load();
    bus = Find<SelectBus>();
    // Load has run the first frame by now, so the extra frame below lets the carousel run while
    // active before a test presses anything.
    bus->gameObject().SetActive(true);
    game.Frame(kFrame);
  }
  SelectBus* bus = nullptr;
};

TEST(SelectBus, LabelAndStoredVehicleFollowTheUnlockCount) {
  for (std::optional<int> stored :
       {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1}, std::optional<int>{2},
        std::optional<int>{3}}) {
    SCOPED_TRACE(stored ? "TotalVehiclesUnlocked " + std::to_string(*stored) : "none stored");
    Carousel c(stored);
    ASSERT_NE(c.bus, nullptr);
    // An absent count is expected to be written back as 1 on loading, while a stored 0 must stay
    // 0.
    const int unlocked = stored.value_or(1);
    EXPECT_EQ(c.prefs().GetInt("TotalVehiclesUnlocked"), unlocked);
    EXPECT_FALSE(c.prefs().HasKey("CurrentVehicle"));

    int stored_vehicle = 0;  // what "CurrentVehicle" should hold (0: absent)
    struct Step {
      bool next;
      int vehicle;  // shown after the press
    };
    for (Step step : {Step{true, 2}, Step{true, 3}, Step{false, 2}, Step{false, 1}}) {
      SCOPED_TRACE("to vehicle " + std::to_string(step.vehicle));
      if (step.next)
        c.bus->NextBtn();
      else
        c.bus->PrevBtn();
      // Vehicle 1 is open even at a stored count of 0, where 1 <= 0 alone would lock it.
      const bool open = step.vehicle == 1 || step.vehicle <= unlocked;
      // Passing a locked vehicle keeps the last open one stored. With 2 unlocked, the stops 2, 3,
      // 2, 1 leave 2, 2, 2, 1 stored; with 0 unlocked they leave 0, 0, 0, 1.
      if (open) stored_vehicle = step.vehicle;
      EXPECT_EQ(c.bus->PlayText->text, open ? "PLAY" : "LOCKED");
      EXPECT_EQ(c.prefs().GetInt("CurrentVehicle"), stored_vehicle);
      EXPECT_EQ(c.bus->PrevArr->activeSelf(), step.vehicle > 1);
      EXPECT_EQ(c.bus->NextArr->activeSelf(), step.vehicle < 3);
      // Label, stored vehicle and arrows must be right straight after the press; the camera gets
      // 0.6 s to reach its viewpoint.
      c.Run(0.6);
      rh::GameObject* views[] = {c.bus->Pos1.get(), c.bus->Pos2.get(), c.bus->Pos3.get()};
      EXPECT_EQ(c.bus->MainCam->transform().localPosition,
                views[step.vehicle - 1]->transform().localPosition);
    }
  }
}

TEST(SelectBus, PlayGoesByTheLabel) {
  for (int unlocked : {1, 2, 3}) {
    for (int vehicle = 1; vehicle <= 3; ++vehicle) {
      SCOPED_TRACE(std::to_string(unlocked) + " unlocked, vehicle " + std::to_string(vehicle));
      Carousel c(unlocked);
      for (int v = 1; v < vehicle; ++v) c.bus->NextBtn(), c.Run(0.6);
      c.prefs().SetInt("CurrentLevel", 8);
      // Levelname is static and outlives each Carousel, so a scene name left by the previous round
      // would hide a refused press.
      Loading::Levelname = "";
      c.bus->PlayBtnClick();
      EXPECT_EQ(Loading::Levelname, vehicle <= unlocked ? "GameScene" : "");
      EXPECT_EQ(c.prefs().GetInt("CurrentLevel"), 8);
    }
  }
}

TEST(SelectBus, ViewpointsShareTheCameraParentAndDifferInX) {
  Carousel c(std::nullopt);
  rh::GameObject* views[] = {c.bus->Pos1.get(), c.bus->Pos2.get(), c.bus->Pos3.get()};
  // Local positions can be compared between camera and viewpoints only because they share a
  // parent.
  for (rh::GameObject* v : views) EXPECT_EQ(v->parent(), c.bus->MainCam->parent()) << v->name();
  EXPECT_NE(views[0]->transform().localPosition.x, views[1]->transform().localPosition.x);
  EXPECT_NE(views[1]->transform().localPosition.x, views[2]->transform().localPosition.x);
  EXPECT_NE(views[0]->transform().localPosition.x, views[2]->transform().localPosition.x);
  EXPECT_EQ(c.bus->MainCam->transform().localPosition, views[0]->transform().localPosition);
}

}  // namespace
}  // namespace rockhaul::selection_test
