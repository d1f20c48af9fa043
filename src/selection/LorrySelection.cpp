/*
 * Runs the truck shop, where the player browses four trucks, buys the locked ones and starts the
 * game. CarCount is the position in the row, and ShowCurrent works out from it and the stored
 * unlock count which truck and buttons are visible. A purchase writes the new balance and unlock
 * count to the prefs, then updates the visible buttons itself. Starting a game puts the truck
 * number in GameplayManager's static, which its Awake reads in the game scene. OnEnable must run
 * first, as it sets the position and the coin copy.
 */
#include "selection/LorrySelection.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "play/GameplayManager.h"
#include "shell/Loading.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

// Each opening goes back to the first truck, whatever was on show at the last visit.
void LorrySelection::OnEnable() {
  CarCount = 0;
  rh::Store& prefs = engine().prefs();
  // With nothing stored yet, a count of 1 means that only the first truck is open.
  if (!prefs.HasKey(keys::kTotalCarsUnlocked)) prefs.SetInt(keys::kTotalCarsUnlocked, 1);
  Truck1->SetActive(true);
  for (auto* t : {&Truck2, &Truck3, &Truck4}) (*t)->SetActive(false);
  play1->SetActive(true);
  for (auto* p : {&play2, &play3, &play4}) (*p)->SetActive(false);
  for (auto* l : {&Lock2, &Lock3, &Lock4}) (*l)->SetActive(false);
  // The shop opens again without a scene load, so a buy button left from the last visit must
  // go too; on the first opening they are already hidden as authored.
  for (auto* b : {&Buy2, &Buy3, &Buy4}) (*b)->SetActive(false);
  // Buy subtracts from this copy, so it has to be filled before a purchase.
  totalCarcost = prefs.GetInt(keys::kTotalMycoins);
  Loadcoins();
}

// Reads the stored balance rather than totalCarcost, so a new balance must be saved before this is
// called.
void LorrySelection::Loadcoins() {
  TotalSCore->text = std::to_string(engine().prefs().GetInt(keys::kTotalMycoins));
}

void LorrySelection::ShowCurrent() {
  const rh::Ref<rh::GameObject>* trucks[] = {&Truck1, &Truck2, &Truck3, &Truck4};
  const rh::Ref<rh::GameObject>* plays[] = {&play1, &play2, &play3, &play4};
  // The first truck has no lock or buy button. The null entry keeps all four arrays on the same
  // index, and the loop tests for it.
  const rh::Ref<rh::GameObject>* locks[] = {nullptr, &Lock2, &Lock3, &Lock4};
  const rh::Ref<rh::GameObject>* buys[] = {nullptr, &Buy2, &Buy3, &Buy4};
  // The stored count opens every truck up to that number. With a count of 2, CarCount 1 needs 2
  // and is open, while CarCount 2 needs 3 and stays locked.
  const bool unlocked =
      CarCount == 0 || engine().prefs().GetInt(keys::kTotalCarsUnlocked) >= CarCount + 1;
  for (int i = 0; i < 4; ++i) {
    // Switching all four entries each time clears the previous truck, whichever way the player
    // moved.
    const bool shown = i == CarCount;
    (*trucks[i])->SetActive(shown);
    (*plays[i])->SetActive(shown && unlocked);
    if (locks[i]) (*locks[i])->SetActive(shown && !unlocked);
    if (buys[i]) (*buys[i])->SetActive(shown && !unlocked);
  }
}

// Stops at the last truck, index 3, instead of wrapping round to the first.
void LorrySelection::NextArrow() {
  if (CarCount >= 3) return;
  ++CarCount;
  ShowCurrent();
  rh::Log::Write("Carcount" + std::to_string(CarCount));
  if (CarCount == 1) rh::Log::Write(std::to_string(CarCount));
}

void LorrySelection::Prevarrow() {
  if (CarCount <= 0) return;
  --CarCount;
  ShowCurrent();
  rh::Log::Write("Carcount" + std::to_string(CarCount));
}

// The buy handlers are numbered one below the truck they sell: this one sells truck 2.
void LorrySelection::Buy1btn() {
  Buy(2, 1000);
}
void LorrySelection::Buy2btn() {
  Buy(3, 10000);
}
void LorrySelection::Buy3btn() {
  Buy(4, 20000);
}

// Takes a truck number from 2 to 4; any other would index outside the arrays below.
void LorrySelection::Buy(int truck, int32_t price) {
  rh::Store& prefs = engine().prefs();
  // A balance equal to the price is enough: 1000 coins buy truck 2.
  if (prefs.GetInt(keys::kTotalMycoins) < price) return;
  // The screen's own copy may lag a balance changed elsewhere; stop at the range's end
  // rather than wrap.
  totalCarcost = static_cast<int32_t>(
      std::max<int64_t>(int64_t{totalCarcost} - price, std::numeric_limits<int32_t>::min()));
  prefs.SetInt(keys::kTotalMycoins, totalCarcost);
  // These arrays begin at truck 2, hence the offset: truck 4 uses entry 2.
  const rh::Ref<rh::GameObject>* locks[] = {&Lock2, &Lock3, &Lock4};
  const rh::Ref<rh::GameObject>* buys[] = {&Buy2, &Buy3, &Buy4};
  const rh::Ref<rh::GameObject>* plays[] = {&play2, &play3, &play4};
  (*locks[truck - 2])->SetActive(false);
  (*buys[truck - 2])->SetActive(false);
  (*plays[truck - 2])->SetActive(true);
  // Buy buttons are shown only for trucks above the stored count, so a purchase made through one
  // raises it.
  prefs.SetInt(keys::kTotalCarsUnlocked, truck);
  // Comes after the balance is stored, or the text would still show the old sum.
  Loadcoins();
}

void LorrySelection::Playbtn1() {
  Play(1);
}
void LorrySelection::Playbtn2() {
  Play(2);
}
void LorrySelection::Playbtn3() {
  Play(3);
}
void LorrySelection::Playbtn4() {
  Play(4);
}

void LorrySelection::Play(int truck) {
  // Set before the load, because the new scene reads it as its objects are created.
  GameplayManager::CurrentTruckSelected = truck;
  LoadLevel();
}

// Also registered by itself; called that way, it keeps the truck chosen last.
void LorrySelection::LoadLevel() {
  Loading::Relay(engine(), "GameScene");
}

void LorrySelection::Backbtn() {
  Loading::Relay(engine(), "Menu");
}

// Like Rateus, it only writes to the log.
void LorrySelection::More() {
  rh::Log::Write("More...");
}

void LorrySelection::Rateus() {
  rh::Log::Write("Rateus.....");
}

void LorrySelection::Describe(rh::ClassBuilder<LorrySelection>& c) {
  c.field("Truck1", &LorrySelection::Truck1)
      .required()
      .field("Truck2", &LorrySelection::Truck2)
      .required()
      .field("Truck3", &LorrySelection::Truck3)
      .required()
      .field("Truck4", &LorrySelection::Truck4)
      .required()
      .field("Lock2", &LorrySelection::Lock2)
      .required()
      .field("Lock3", &LorrySelection::Lock3)
      .required()
      .field("Lock4", &LorrySelection::Lock4)
      .required()
      .field("Buy2", &LorrySelection::Buy2)
      .required()
      .field("Buy3", &LorrySelection::Buy3)
      .required()
      .field("Buy4", &LorrySelection::Buy4)
      .required()
      .field("play1", &LorrySelection::play1)
      .required()
      .field("play2", &LorrySelection::play2)
      .required()
      .field("play3", &LorrySelection::play3)
      .required()
      .field("play4", &LorrySelection::play4)
      .required()
      .field("TotalSCore", &LorrySelection::TotalSCore)
      .required()
      .field("CarCount", &LorrySelection::CarCount)
      .field("totalCarcost", &LorrySelection::totalCarcost)
      .method("Loadcoins", &LorrySelection::Loadcoins)
      .method("NextArrow", &LorrySelection::NextArrow)
      .method("Prevarrow", &LorrySelection::Prevarrow)
      .method("Buy1btn", &LorrySelection::Buy1btn)
      .method("Buy2btn", &LorrySelection::Buy2btn)
      .method("Buy3btn", &LorrySelection::Buy3btn)
      .method("Playbtn1", &LorrySelection::Playbtn1)
      .method("Playbtn2", &LorrySelection::Playbtn2)
      .method("Playbtn3", &LorrySelection::Playbtn3)
      .method("Playbtn4", &LorrySelection::Playbtn4)
      .method("LoadLevel", &LorrySelection::LoadLevel)
      .method("Backbtn", &LorrySelection::Backbtn)
      .method("More", &LorrySelection::More)
      .method("Rateus", &LorrySelection::Rateus);
}

}  // namespace rockhaul
