// The truck shop on a small scene that carries the Garage prefab, in process.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SelectionTestSupport.h"
#include "play/GameplayManager.h"
#include "selection/LorrySelection.h"
#include "shell/Loading.h"

namespace rockhaul::selection_test {
namespace {

// Drives the truck shop through its own methods and compares the visible objects, the balance text
// and the saved values with what a page should show. Shop stores the balance and the unlocked
// count before loading the scene, then activates the shop object, which puts it on truck 1. An
// unlocked count of 0 is not stored, so the key stays absent. Tests step with the arrows, buy or
// play, and compare Shown with Page, which relies on both listing names in the same order.
struct Shop : InScene {
  explicit Shop(int balance, int unlocked = 0) : InScene("GarageTest") {
    prefs().SetInt("TotalMycoins", balance);
    if (unlocked) prefs().SetInt("TotalCarsUnlocked", unlocked);
    Load();
    shop = Find<LorrySelection>();
    Open();
  }
  void Open() { shop->gameObject().SetActive(true); }
  void Close() { shop->gameObject().SetActive(false); }
  // Presses the arrow truck - 1 times, so it lands on the truck only when the shop stands on page
  // 1, as it does after opening.
  void Show(int truck) {
    for (int i = 1; i < truck; ++i) shop->NextArrow();
  }
  // Tracked objects by field name.
  std::map<std::string, rh::GameObject*> Objects() const {
    LorrySelection& s = *shop;
    return {{"Truck1", s.Truck1.get()}, {"Truck2", s.Truck2.get()}, {"Truck3", s.Truck3.get()},
            {"Truck4", s.Truck4.get()}, {"Lock2", s.Lock2.get()},   {"Lock3", s.Lock3.get()},
            {"Lock4", s.Lock4.get()},   {"Buy2", s.Buy2.get()},     {"Buy3", s.Buy3.get()},
            {"Buy4", s.Buy4.get()},     {"play1", s.play1.get()},   {"play2", s.play2.get()},
            {"play3", s.play3.get()},   {"play4", s.play4.get()}};
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // Uses activeInHierarchy, so an object whose parent is hidden does not count as shown.
    for (auto& [name, o] : Objects())
      if (o->activeInHierarchy()) out.push_back(name);
    return out;
  }
  LorrySelection* shop = nullptr;
};

// Exactly what the truck's page shows, sorted as the map sorts.
std::vector<std::string> Page(int truck, bool open) {
  // Upper case sorts before lower case, so truck 3 gives Truck3, play3 when open and Buy3, Lock3,
  // Truck3 when locked.
  std::string t = std::to_string(truck);
  if (open) return {"Truck" + t, "play" + t};
  return {"Buy" + t, "Lock" + t, "Truck" + t};
}

TEST(LorrySelection, EachPageShowsOnlyItsTruckWithPlayOrLockAndBuy) {
  for (int unlocked : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE("TotalCarsUnlocked " + std::to_string(unlocked));
    Shop s(0, unlocked);
    EXPECT_EQ(s.Shown(), Page(1, true));
    // Truck 1 is open even with a count of 0; the others need a count of at least their number.
    auto check = [&](int truck) {
      EXPECT_EQ(s.Shown(), Page(truck, truck == 1 || truck <= unlocked)) << "truck " << truck;
    };
    for (int truck = 2; truck <= 4; ++truck) s.shop->NextArrow(), check(truck);
    // One press past the last truck must stay on page 4; the press after the loop below stays on
    // page 1 likewise.
    s.shop->NextArrow(), check(4);
    for (int truck = 3; truck >= 1; --truck) s.shop->Prevarrow(), check(truck);
    s.shop->Prevarrow(), check(1);
  }
}

TEST(LorrySelection, BuysWhenTheBalanceReachesThePrice) {
  struct Case {
    int balance;
    int truck;
    int price;
    void (LorrySelection::*buy)();
  };
  const Case cases[] = {
      {999, 2, 1000, &LorrySelection::Buy1btn},    {1000, 2, 1000, &LorrySelection::Buy1btn},
      {-50, 2, 1000, &LorrySelection::Buy1btn},    {9999, 3, 10000, &LorrySelection::Buy2btn},
      {10000, 3, 10000, &LorrySelection::Buy2btn}, {19999, 4, 20000, &LorrySelection::Buy3btn},
      {20000, 4, 20000, &LorrySelection::Buy3btn}, {123456, 4, 20000, &LorrySelection::Buy3btn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("truck " + std::to_string(c.truck) + " with " + std::to_string(c.balance));
    Shop s(c.balance);
    s.Show(c.truck);
    (s.shop->*c.buy)();
    // A balance equal to the price is enough: 1000 buys truck 2 and leaves 0, while 999 keeps its
    // coins.
    const bool bought = c.balance >= c.price;
    const int balance = bought ? c.balance - c.price : c.balance;
    EXPECT_EQ(s.prefs().GetInt("TotalMycoins"), balance);
    EXPECT_EQ(s.shop->TotalSCore->text, std::to_string(balance));
    // A refused purchase ends with a count of 1, not 0, although Shop stored none here.
    EXPECT_EQ(s.prefs().GetInt("TotalCarsUnlocked"), bought ? c.truck : 1);
    EXPECT_EQ(s.Shown(), Page(c.truck, bought));
    // A count: every lower truck opens with it.
    for (int lower = 2; lower < c.truck; ++lower) {
      s.shop->Prevarrow();
      EXPECT_EQ(s.Shown(), Page(c.truck - (lower - 1), bought));
    }
  }
}

// The 5000 from the first opening would not cover truck 3; reading the store again gives 12000 -
// 10000 = 2000.
TEST(LorrySelection, ABalanceChangedWhileTheShopIsClosedIsTheOneSpent) {
  Shop s(5000);
  s.Close();
  s.prefs().SetInt("TotalMycoins", 12000);  // a reward claimed on the menu meanwhile
  s.Open();
  EXPECT_EQ(s.shop->TotalSCore->text, "12000");
  s.Show(3);
  s.shop->Buy2btn();
  EXPECT_EQ(s.prefs().GetInt("TotalMycoins"), 2000);
  EXPECT_EQ(s.prefs().GetInt("TotalCarsUnlocked"), 3);
}

TEST(LorrySelection, ReopeningStartsOnTruckOneWithNothingLeftOver) {
  Shop s(0);
  s.Show(4);
  ASSERT_EQ(s.Shown(), Page(4, false));
  s.Close();
  s.Open();
  EXPECT_EQ(s.Shown(), Page(1, true));
  // Landing on page 2 shows that the position was reset as well, not just the objects on display.
  s.shop->NextArrow();
  EXPECT_EQ(s.Shown(), Page(2, false));
}

TEST(LorrySelection, PlayPicksTheTruckAndLeavesProgressAlone) {
  for (int truck = 1; truck <= 4; ++truck) {
    SCOPED_TRACE("truck " + std::to_string(truck));
    Shop s(0, 4);
    s.prefs().SetInt("CurrentLevel", 6);
    // Set to a value no truck uses, so a choice left from the previous round cannot pass for this
    // one.
    GameplayManager::CurrentTruckSelected = 0;
    Loading::Levelname = "";
    // Called by name, so that one loop reaches Playbtn1 to Playbtn4.
    ASSERT_EQ(rh::CallMethod(*s.shop, "Playbtn" + std::to_string(truck)), "");
    EXPECT_EQ(GameplayManager::CurrentTruckSelected, truck);
    EXPECT_EQ(Loading::Levelname, "GameScene");
    EXPECT_EQ(s.prefs().GetInt("CurrentLevel"), 6);
    EXPECT_EQ(s.prefs().GetInt("TotalCarsUnlocked"), 4);
  }
  // The choice is static and outlives the Shop, so it is put back to truck 1 for tests that run
  // later in this process.
  GameplayManager::CurrentTruckSelected = 1;
}

}  // namespace
}  // namespace rockhaul::selection_test
