/*
 * Pages a strip of level buttons and starts a chosen level if the stored unlock count allows it.
 * Start seeds that count, sets the arrows for page 1 and hides the locks already earned. Page
 * works out the current page from the strip's position, not from a counter, so a finished move
 * must land exactly on a stop. StartLevel checks the count for itself, so hiding a lock overlay
 * does not by itself open a level.
 */
#include "selection/SelectLevel.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "selection/SlideIn.h"
#include "shell/Loading.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

namespace {

// Page p (1..7) rests at x = -2000 (p - 1).
float StopOf(int page) {
  // Page 1 gives -0, which compares equal to a strip resting at 0; page 7 gives -12000.
  return -SelectLevel::kPageWidth * static_cast<float>(page - 1);
}

}  // namespace

void SelectLevel::Start() {
  rh::Store& prefs = engine().prefs();
  if (!prefs.HasKey(keys::kTotalLevelsUnlocked)) prefs.SetInt(keys::kTotalLevelsUnlocked, 1);
  PrevBtn->SetActive(false);
  NxtBtn->SetActive(true);
  SlideIn(*SettingsBtn, 0.1f);
  SlideIn(*MoreBtn, 1.1f);
  SlideIn(*HomeBtn, 1.6f);
  CheckLocks();
}

void SelectLevel::CheckLocks() {
  // With a count of 3, entries 1 and 2 pass and the locks of levels 2 and 3 go; entry 3 fails, so
  // level 4 keeps its lock. Locks are hidden here but not shown again, so a lower count later
  // would not bring one back.
  const int unlocked = engine().prefs().GetInt(keys::kTotalLevelsUnlocked);
  // Entry i covers level i + 1, so it goes once that level is unlocked.
  for (size_t i = 1; i <= Locks.size(); ++i)
    if (static_cast<int64_t>(i) < unlocked) Locks[i - 1]->SetActive(false);
}

void SelectLevel::Next() {
  Page(+1);
}

void SelectLevel::Prev() {
  Page(-1);
}

void SelectLevel::Page(int step) {
  rh::GameObject* strip = engine().Find("Levels");
  const float x = strip->transform().localPosition.x;
  // Exact comparison on purpose: between stops (still moving) nothing matches.
  int page = 0;
  for (int p = 1; p <= kPages; ++p)
    if (x == StopOf(p)) page = p;
  const int to = page + step;
  // At x = -4000 the page is 3, and a step of +1 leads to page 4 at -6000. Page 1 with -1 gives 0
  // and page 7 with +1 gives 8, and both are refused.
  if (page == 0 || to < 1 || to > kPages) return;

  // The move is local because the stop test above reads the local x.
  rh::Tween::MoveTo(*strip, {.x = StopOf(to), .time = 0.5f, .isLocal = true, .easeType = "linear"});
  // Arrows change when a move enters or leaves an end page; moves among pages 2 to 6 leave both as
  // they are.
  if (page == 1) PrevBtn->SetActive(true);
  if (to == 1) PrevBtn->SetActive(false);
  if (to == kPages) NxtBtn->SetActive(false);
  if (page == kPages) NxtBtn->SetActive(true);
}

void SelectLevel::StartLevel(int level) {
  rh::Store& prefs = engine().prefs();
  // Level 1 is always open and does not look at the count.
  if (level > 1 && prefs.GetInt(keys::kTotalLevelsUnlocked) < level) return;
  // Stored before the scene change, because the level scene opens with whatever level is stored.
  prefs.SetInt(keys::kCurrentLevel, level);
  Loading::Relay(engine(), "GameScene");
}

void SelectLevel::Home() {
  Loading::Relay(engine(), "Menu");
}

void SelectLevel::rateus() {
  rh::Log::Write("rate us....");
}

namespace {

// Expands over N = 0 to 19, so "Level1" is bound to Level<1> and so on up to "Level20".
template <int... N>
void DescribeLevels(rh::ClassBuilder<SelectLevel>& c, std::integer_sequence<int, N...>) {
  (c.method(("Level" + std::to_string(N + 1)).c_str(), &SelectLevel::Level<N + 1>), ...);
}

}  // namespace

void SelectLevel::Describe(rh::ClassBuilder<SelectLevel>& c) {
  c.field("HomeBtn", &SelectLevel::HomeBtn)
      .required()
      .field("SettingsBtn", &SelectLevel::SettingsBtn)
      .required()
      .field("MoreBtn", &SelectLevel::MoreBtn)
      .required()
      .field("NxtBtn", &SelectLevel::NxtBtn)
      .required()
      .field("PrevBtn", &SelectLevel::PrevBtn)
      .required()
      .field("Locks", &SelectLevel::Locks)
      .required()
      .method("CheckLocks", &SelectLevel::CheckLocks)
      .method("Next", &SelectLevel::Next)
      .method("Prev", &SelectLevel::Prev)
      .method("Home", &SelectLevel::Home)
      .method("rateus", &SelectLevel::rateus)
      .method("More", &SelectLevel::More);
  DescribeLevels(c, std::make_integer_sequence<int, kLevels>{});
}

}  // namespace rockhaul
