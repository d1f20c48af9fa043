// The level-selection screen as the game ships it: locks against buttons for every stored
// count, the layout of the strip, and paging under any order of presses.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SelectionTestSupport.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "selection/SelectLevel.h"
#include "shell/Loading.h"

namespace rockhaul::selection_test {
namespace {

struct LevelScreen : InScene {
  explicit LevelScreen(std::optional<int> unlocked) : InScene("LevelSelection") {
    if (unlocked) prefs().SetInt("TotalLevelsUnlocked", *unlocked);
    Load();
    select = Find<SelectLevel>();
  }
  SelectLevel* select = nullptr;
};

TEST(SelectLevel, LocksShowExactlyTheLevelsTheButtonsRefuse) {
  std::vector<std::optional<int>> counts = {std::nullopt, -3, 0, 30};
  for (int n = 1; n <= 21; ++n) counts.push_back(n);
  for (std::optional<int> stored : counts) {
    SCOPED_TRACE(stored ? "TotalLevelsUnlocked " + std::to_string(*stored)
                        : "no TotalLevelsUnlocked");
    LevelScreen screen(stored);
    ASSERT_NE(screen.select, nullptr);
    ASSERT_EQ(screen.select->Locks.size(), 19u);
    const int unlocked = stored.value_or(1);
    EXPECT_EQ(screen.prefs().GetInt("TotalLevelsUnlocked"), unlocked);
    for (int level = 1; level <= SelectLevel::kLevels; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const bool playable = level == 1 || level <= unlocked;
      if (level > 1) {
        EXPECT_EQ(screen.select->Locks[level - 2]->activeSelf(), !playable);
      }

      screen.prefs().SetInt("CurrentLevel", -1);
      Loading::Levelname = "";
      ASSERT_EQ(rh::CallMethod(*screen.select, "Level" + std::to_string(level)), "");
      EXPECT_EQ(screen.prefs().GetInt("CurrentLevel"), playable ? level : -1);
      EXPECT_EQ(Loading::Levelname, playable ? "GameScene" : "");
    }
  }
}

TEST(SelectLevel, EveryLevelHasItsButtonAndLockOnSomePage) {
  LevelScreen screen(std::nullopt);
  rh::GameObject* strip = screen.game.engine().Find("Levels");
  ASSERT_NE(strip, nullptr);
  for (int level = 1; level <= SelectLevel::kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    rh::GameObject* button = strip->FindChild("Level" + std::to_string(level));
    ASSERT_NE(button, nullptr);
    auto* b = button->GetComponent<rh::Button>();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->onClick.size(), 1u);
    EXPECT_EQ(b->onClick[0].target.get(), screen.select);
    EXPECT_EQ(b->onClick[0].method->name, "Level" + std::to_string(level));
    if (level > 1) {
      EXPECT_EQ(screen.select->Locks[level - 2]->parent(), button);
    }

    // Wholly inside the canvas on one of the pages.
    const float x = button->transform().localPosition.x;
    const float half = b->size.x / 2;
    bool onAPage = false;
    for (int page = 1; page <= SelectLevel::kPages; ++page) {
      const float shown = x - SelectLevel::kPageWidth * static_cast<float>(page - 1);
      onAPage = onAPage || std::abs(shown) + half <= 960.0f;
    }
    EXPECT_TRUE(onAPage) << "at x " << x;
  }
}

// A player pressing whichever arrow is shown, at odd moments: a press counts only when the
// strip rests, the strip always comes to rest on a stop, the arrows match the page.
TEST(SelectLevel, PagingKeepsTheStripOnItsStopsWhateverThePresses) {
  LevelScreen screen(std::nullopt);
  rh::GameObject* strip = screen.game.engine().Find("Levels");
  std::mt19937 rng(7);
  int page = 1;
  double sincePress = 10;  // seconds since the last press that moved the strip
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const bool next = screen.select->NxtBtn->activeSelf() &&
                      (!screen.select->PrevBtn->activeSelf() || rng() % 2 == 0);
    ASSERT_TRUE(next || screen.select->PrevBtn->activeSelf()) << "no arrow shown";
    if (next)
      screen.select->Next();
    else
      screen.select->Prev();
    // 0.2 s apart the strip is still moving; 0.6 s later it has arrived.
    if (sincePress >= 0.6) {
      page += next ? 1 : -1;
      sincePress = 0;
    }
    EXPECT_EQ(screen.select->PrevBtn->activeSelf(), page > 1);
    EXPECT_EQ(screen.select->NxtBtn->activeSelf(), page < SelectLevel::kPages);
    const double wait = rng() % 3 == 0 ? 0.6 : 0.2;
    screen.Run(wait);
    sincePress += wait;
    if (sincePress >= 0.6) {
      EXPECT_EQ(strip->transform().localPosition.x, -2000.0f * static_cast<float>(page - 1));
    }
  }
}

}  // namespace
}  // namespace rockhaul::selection_test
