// The two result screens as the game ships them: unlocking, scoring, coins, the entrance and
// the buttons, driven through the scenes' own bindings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "play/Complete.h"
#include "play/Fail.h"
#include "play/playerHealthbar.h"
#include "shell/Loading.h"
#include "testing/HeadlessServices.h"

namespace rockhaul {
namespace {

// Opens the real LevelComplete and LevelFail scenes in a booted headless game and checks what they
// show, save and launch. A test stores the saved values and the static health first, then opens
// the scene, because a screen reads them as it starts. It then steps frames, presses buttons and
// compares the components, the store and the recorded trace with its table. Cases in a table run
// on a fresh Launched of their own, so nothing saved by one row reaches the next. Sums at both
// ends of the 32-bit range are covered, hence kMax and kMin.
constexpr double kFrame = 1.0 / 60;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// A launched game, past the start-up scene with its first interstitial loaded, recording the
// run's trace (advertisements, links) and log lines.
class Launched {
 public:
  // The health and the relay target are statics that outlive a Game, so they are reset before
  // booting. Both sinks are attached before Boot, and what start-up recorded is dropped at the
  // end, so a test sees just its own events.
  Launched() {
    rh::Log::SetEcho(false);
    playerHealthbar::Health = 0.0f;
    Loading::Levelname.clear();
    logSink_ = rh::Log::AddSink([this](std::string_view line) { log.emplace_back(line); });
    engine().SetTraceSink([this](std::string_view event) { trace.emplace_back(event); });
    EXPECT_TRUE(game.Boot());
    RunFor(3.0);
    EXPECT_EQ(engine().activeSceneName(), "Menu");
    trace.clear();
    log.clear();
  }
  // The log is shared by the whole process and the sink captures this, so it has to be removed
  // before the vector it fills is destroyed.
  ~Launched() { rh::Log::RemoveSink(logSink_); }

  rh::Engine& engine() { return game.engine(); }
  rh::Store& prefs() { return engine().prefs(); }
  // Counts unscaled time, so a changed time scale does not alter how many frames run. The 1e-9
  // margin keeps accumulated rounding from adding a frame: RunFor(kFrame) is meant to be exactly
  // one.
  void RunFor(double seconds) {
    double end = engine().time().unscaledTime() + seconds;
    while (engine().time().unscaledTime() + 1e-9 < end) game.Frame(kFrame);
  }

  // Loads the scene; `beforeStart` sees it built but not started; then one frame runs its start.
  template <class T>
  T& Open(const char* scene, const std::function<void(T&)>& beforeStart = nullptr) {
    // Whatever the screen reads at its start has to be stored before this call. The hook runs
    // ahead of the frame because that frame already moves the entrance objects away from their
    // authored places.
    EXPECT_TRUE(engine().LoadSceneNow(scene));
    T* found = engine().FindComponent<T>();
    EXPECT_NE(found, nullptr) << scene << " carries no component of its screen";
    if (beforeStart) beforeStart(*found);
    game.Frame(kFrame);
    return *found;
  }
  bool Logged(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // ASSERT_NE needs a function returning void and leaves just this one, so a missing button is
  // reported without calling Click, and the calling test carries on.
  static void Press(rh::GameObject& button) {
    auto* b = button.GetComponent<rh::Button>();
    ASSERT_NE(b, nullptr) << button.path() << " has no button";
    b->Click();
  }

  Game game;
  // Declared after game because it is built from that game's engine.
  HeadlessServices services{game.engine()};
  std::vector<std::string> trace;
  std::vector<std::string> log;

 private:
  int logSink_ = 0;
};

// An empty value leaves the key absent, which differs from storing 0: HasKey can tell the two
// apart.
void SetOptional(rh::Store& prefs, const char* key, std::optional<int32_t> value) {
  if (value) prefs.SetInt(key, *value);
}

std::string Describe(std::optional<int32_t> v) {
  return v ? std::to_string(*v) : "absent";
}

// Scoring.

struct ScoreCase {
  // Matched exactly against the score rows: 99.5 and 70 earn neither stars nor coins.
  float health;
  int32_t balance;
  // Empty where the TotalCoins key is not stored; the screen then counts it as 0.
  std::optional<int32_t> totalCoinsKey;
  bool stars[3];
  int levelscore;
  // The balance plus levelscore plus TotalCoins, held within the 32-bit range.
  int32_t newBalance;
};

// With health 100, balance 500 and TotalCoins 25 the new balance is 500 + 250 + 25 = 775. With
// kMax - 100 the 250 coins would pass the top, so it stops at kMax; kMin + 5 with -10 stops at
// kMin in the same way.
const ScoreCase kScoreCases[] = {
    {100, 500, {}, {true, true, true}, 250, 750},
    {80, 0, {}, {true, true, false}, 150, 150},
    {60, 1000, {}, {true, true, false}, 80, 1080},
    {40, -30, {}, {true, false, false}, 50, 20},
    {20, 7, {}, {true, false, false}, 10, 17},
    {70, 500, {}, {false, false, false}, 0, 500},
    {0, 500, {}, {false, false, false}, 0, 500},
    {-20, 40, {}, {false, false, false}, 0, 40},
    {99.5f, 40, {}, {false, false, false}, 0, 40},
    // The extra coin key is added with or without a matching row.
    {70, 500, 25, {false, false, false}, 0, 525},
    {100, 500, 25, {true, true, true}, 250, 775},
    // A hand-edited balance at the edge of the range stays there rather than changing sign.
    {100, kMax - 100, {}, {true, true, true}, 250, kMax},
    {0, kMin + 5, -10, {false, false, false}, 0, kMin},
};

TEST(CompleteScore, StarsScoreAndBalanceByExactHealth) {
  for (const ScoreCase& c : kScoreCases) {
    SCOPED_TRACE("health " + std::to_string(c.health) + ", balance " + std::to_string(c.balance) +
                 ", TotalCoins " + Describe(c.totalCoinsKey));
    Launched run;
    run.prefs().SetInt("CurrentLevel", 3);
    run.prefs().SetInt("TotalMycoins", c.balance);
    SetOptional(run.prefs(), "TotalCoins", c.totalCoinsKey);
    playerHealthbar::Health = c.health;
    Complete& screen = run.Open<Complete>("LevelComplete");

    // These pointers are taken once and used again after the entrance, which works because the
    // scene is not reloaded in between.
    rh::GameObject* stars[] = {screen.star1.get(), screen.star2.get(), screen.star3.get()};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[i]->activeSelf(), c.stars[i]) << "star" << i + 1;
    EXPECT_EQ(screen.levelscore, c.levelscore);
    // TotalScore keeps the balance as it was before the award, while the store already holds the
    // new one.
    EXPECT_EQ(screen.TotalScore, c.balance);
    EXPECT_EQ(screen.TotalCoins, c.totalCoinsKey.value_or(0));
    EXPECT_EQ(run.prefs().GetInt("TotalMycoins"), c.newBalance);
    // The line is logged just when the health matches a row that pays coins.
    EXPECT_EQ(run.Logged("Player health"), c.levelscore > 0);

    // Once the entrance is over the earned stars stand at full size; the others never show.
    run.RunFor(2.5);
    // By now 2.5 s have passed, and the last entrance ends at 1.6 + 0.7 = 2.3 s. Here
    // activeInHierarchy is checked, so a star under a hidden parent would fail too.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(stars[i]->activeInHierarchy(), c.stars[i]) << "star" << i + 1;
      EXPECT_EQ(stars[i]->transform().localScale, glm::vec3(1.0f)) << "star" << i + 1;
    }
    EXPECT_EQ(screen.levelcoins->text, std::to_string(c.levelscore));
    EXPECT_EQ(screen.totalcoins->text, std::to_string(c.newBalance));
    // Added once per showing, however long the screen stays up.
    EXPECT_EQ(run.prefs().GetInt("TotalMycoins"), c.newBalance);
  }
}

// Health 40 pays 50, so 100 becomes 150. Overwriting the store with -12 must show a frame later,
// which a sum cached at the start would miss, while the level's own 50 stays as it was.
TEST(CompleteScore, BalanceTextFollowsTheSavedBalanceEveryFrame) {
  Launched run;
  run.prefs().SetInt("TotalMycoins", 100);
  playerHealthbar::Health = 40;
  Complete& screen = run.Open<Complete>("LevelComplete");
  run.RunFor(kFrame);
  EXPECT_EQ(screen.totalcoins->text, "150");
  run.prefs().SetInt("TotalMycoins", -12);
  run.RunFor(kFrame);
  EXPECT_EQ(screen.totalcoins->text, "-12");
  EXPECT_EQ(screen.levelcoins->text, "50");
}

// Health 80 pays 150, and the screen keeps no mark of having paid: 0 + 150 + 150 = 300.
TEST(CompleteScore, EveryShowingAddsTheLevelCoinsAgain) {
  Launched run;
  run.prefs().SetInt("TotalMycoins", 0);
  playerHealthbar::Health = 80;
  run.Open<Complete>("LevelComplete");
  run.Open<Complete>("LevelComplete");
  EXPECT_EQ(run.prefs().GetInt("TotalMycoins"), 300);
}

// Unlocking.

struct UnlockCase {
  const char* name;
  // Empty leaves the key absent; the screen then reads level 0.
  std::optional<int32_t> currentLevel;
  std::optional<int32_t> unlocked;
  std::optional<int32_t> unlockedAfter;  // absent: the key is still absent
};

// A count at or below the level becomes the level plus one, and a higher count stays. Level 6 with
// 2 unlocked gives 7, while level 3 with 7 unlocked keeps 7. At kMax the plus one would overflow,
// so the count ends at kMax.
const UnlockCase kUnlockCases[] = {
    {"nothing unlocked yet", 4, {}, 5},
    {"unlocked below the level", 6, 2, 7},
    {"unlocked equal to the level", 7, 7, 8},
    {"unlocked above the level", 3, 7, 7},
    {"an earlier level replayed", 5, 9, 9},
    {"the last level", 20, 20, 21},
    {"the last level, all unlocked", 20, 21, 21},
    {"a stray level number at the top of the range", kMax, 5, kMax},
};

TEST(CompleteUnlock, RaisesTheUnlockedCountOnlyFromTheHighestLevel) {
  // Health 100 earns stars and 70 earns none; both must unlock alike, so unlocking does not hang
  // on the score.
  for (float health : {100.0f, 70.0f}) {
    for (const UnlockCase& c : kUnlockCases) {
      SCOPED_TRACE(std::string(c.name) + ", health " + std::to_string(health));
      Launched run;
      SetOptional(run.prefs(), "CurrentLevel", c.currentLevel);
      SetOptional(run.prefs(), "TotalLevelsUnlocked", c.unlocked);
      playerHealthbar::Health = health;
      Complete& screen = run.Open<Complete>("LevelComplete");
      EXPECT_EQ(screen.CurrentLevel, c.currentLevel.value_or(0));
      // Checked apart from the value, since an absent key also reads as 0.
      EXPECT_EQ(run.prefs().HasKey("TotalLevelsUnlocked"), c.unlockedAfter.has_value());
      EXPECT_EQ(run.prefs().GetInt("TotalLevelsUnlocked"), c.unlockedAfter.value_or(0));
    }
  }
}

// Buttons.

struct ButtonCase {
  const char* button;
  // A getter rather than a pointer, because the table is built before any screen exists.
  std::function<rh::GameObject&(Complete&)> object;
  // The scene name left in Loading::Levelname, which the Loading scene goes on to.
  std::string target;
  int32_t currentLevelAfter;
};

TEST(CompleteButtons, AdThenRelay) {
  // The screen opens on level 5; the stored level is then changed behind its back, to show
  // that next counts on from the level the screen read and that the others leave it alone.
  const ButtonCase cases[] = {
      {"Next", [](Complete& c) -> rh::GameObject& { return *c.Nextbtn; }, "LevelSelection", 6},
      {"Retry", [](Complete& c) -> rh::GameObject& { return *c.Retrybtn; }, "GameScene", 9},
      {"Home", [](Complete& c) -> rh::GameObject& { return *c.Homebtn; }, "Menu", 9},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.button);
    Launched run;
    run.prefs().SetInt("CurrentLevel", 5);
    playerHealthbar::Health = 100;
    Complete& screen = run.Open<Complete>("LevelComplete");
    run.RunFor(2.5);
    // From here the store says 9 but the screen still holds 5. Next must store 5 + 1 = 6, not 10;
    // Retry and Home must leave 9.
    run.prefs().SetInt("CurrentLevel", 9);
    // The press must account for the whole trace, so earlier events are dropped.
    run.trace.clear();

    Launched::Press(c.object(screen));
    EXPECT_EQ(run.trace, std::vector<std::string>{"ad interstitial levelcomplete"});
    EXPECT_EQ(Loading::Levelname, c.target);
    EXPECT_EQ(run.prefs().GetInt("CurrentLevel"), c.currentLevelAfter);
    // The press just asks for the change; the Loading scene is active after one more frame.
    run.RunFor(kFrame);
    EXPECT_EQ(run.engine().activeSceneName(), "Loading");
  }
}

// No level is capped here: 20 + 1 = 21 goes into both keys, the unlocked count when the screen
// opens and the current level when Next is pressed.
TEST(CompleteButtons, NextAfterTheLastLevelStoresTwentyOneAndOpensLevelSelection) {
  Launched run;
  run.prefs().SetInt("CurrentLevel", 20);
  run.prefs().SetInt("TotalLevelsUnlocked", 20);
  playerHealthbar::Health = 60;
  Complete& screen = run.Open<Complete>("LevelComplete");
  EXPECT_EQ(run.prefs().GetInt("TotalLevelsUnlocked"), 21);
  run.RunFor(2.5);
  Launched::Press(*screen.Nextbtn);
  EXPECT_EQ(run.prefs().GetInt("CurrentLevel"), 21);
  // One frame enters Loading and the second leaves it for the stored target.
  run.RunFor(2 * kFrame);
  EXPECT_EQ(run.engine().activeSceneName(), "LevelSelection");
}

// The entrance.

struct EntranceCase {
  const char* object;
  std::function<rh::GameObject&()> get;
  bool move;  // a slide up from y = -2000; otherwise a growth from zero x and y scale
  // Seconds from the end of the frame that started the screen.
  double delay;
};

// Placement read before the screen starts, paired with the EntranceCase at the same index.
struct Authored {
  glm::vec3 position;
  glm::vec3 scale;
};

// Before each object's delay it waits at the start values, then moves, and 0.7 s after the
// delay it is back exactly where the scene put it, with the untouched axes never changed.
void CheckEntrance(Launched& run, const std::vector<EntranceCase>& cases,
                   const std::vector<Authored>& authored) {
  // Scaled time is used here. The loop's 2.5 s outlast the latest entrance, which ends at 2.3 s.
  const double t0 = run.engine().time().time();
  // Set once an object is caught strictly between its ends; without it, a jump straight to the
  // final place would pass.
  std::vector<bool> seenMoving(cases.size(), false);
  while (run.engine().time().time() < t0 + 2.5) {
    const double t = run.engine().time().time() - t0;
    for (size_t i = 0; i < cases.size(); ++i) {
      const EntranceCase& c = cases[i];
      SCOPED_TRACE(std::string(c.object) + " at " + std::to_string(t) + " s");
      const rh::Transform& tr = c.get().transform();
      glm::vec3 p = tr.localPosition, s = tr.localScale;
      glm::vec3 from = c.move ? glm::vec3(authored[i].position.x, -2000.0f, authored[i].position.z)
                              : glm::vec3(0.0f, 0.0f, authored[i].scale.z);
      glm::vec3 now = c.move ? p : s;
      glm::vec3 home = c.move ? authored[i].position : authored[i].scale;
      // The channel the tween leaves alone.
      EXPECT_EQ(c.move ? s : p, c.move ? authored[i].scale : authored[i].position);
      // Only a slide keeps its x; a growth changes x and y together. The z below is fixed for
      // both.
      if (c.move) {
        EXPECT_EQ(now.x, home.x);
      }
      EXPECT_EQ(now.z, home.z);
      // The 1e-4 margin absorbs rounding of the clock at the borders. With delay 0.6 the start
      // value is demanded before 0.5999 s and the authored one after 1.2999 s, both exactly;
      // frames between may hold any value on the way.
      if (t < c.delay - 1e-4) {
        EXPECT_EQ(now, from);
      } else if (t > c.delay + 0.7 - 1e-4) {
        EXPECT_EQ(now, home);
      } else if (now != from && now != home) {
        seenMoving[i] = true;
      }
    }
    run.RunFor(kFrame);
  }
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_TRUE(seenMoving[i]) << cases[i].object << " never moved between its ends";
}

TEST(Entrance, CompleteScreenSlidesAndGrowsInWithItsDelays) {
  Launched run;
  playerHealthbar::Health = 100;
  Complete* screen = nullptr;
  std::vector<Authored> authored;
  std::vector<EntranceCase> cases;
  // The getter keeps a reference to the screen pointer, not its present null value, so the table
  // can be filled before the scene is loaded. It may be called only once Open's hook has set the
  // pointer.
  auto object = [&screen](rh::Ref<rh::GameObject> Complete::*field) {
    return [&screen, field]() -> rh::GameObject& { return *(screen->*field); };
  };
  cases = {
      {"Nextbtn", object(&Complete::Nextbtn), true, 0.1},
      {"Retrybtn", object(&Complete::Retrybtn), true, 0.6},
      {"Homebtn", object(&Complete::Homebtn), true, 1.6},
      {"star1", object(&Complete::star1), false, 1.6},
      {"star2", object(&Complete::star2), false, 0.6},
      {"star3", object(&Complete::star3), false, 0.6},
      {"coinstext", object(&Complete::coinstext), false, 0.6},
      {"coins1text", object(&Complete::coins1text), false, 0.6},
      {"congrats", object(&Complete::congrats), false, 0.5},
      {"congrats1", object(&Complete::congrats1), false, 0.5},
  };
  // Placements are recorded in the hook, before the start, in the order of the cases, as
  // CheckEntrance pairs them by index.
  run.Open<Complete>("LevelComplete", [&](Complete& c) {
    screen = &c;
    for (const EntranceCase& e : cases)
      authored.push_back({e.get().transform().localPosition, e.get().transform().localScale});
  });
  CheckEntrance(run, cases, authored);
}

TEST(Entrance, FailScreenSlidesInAndShowsTheReasonAtOnce) {
  Launched run;
  run.prefs().SetString("FailedReason", "TIME UP..!!");
  Fail* screen = nullptr;
  std::vector<Authored> authored;
  auto object = [&screen](rh::Ref<rh::GameObject> Fail::*field) {
    return [&screen, field]() -> rh::GameObject& { return *(screen->*field); };
  };
  std::vector<EntranceCase> cases = {
      {"Retrybtn", object(&Fail::Retrybtn), true, 0.1},
      {"MoreBtn", object(&Fail::MoreBtn), true, 1.1},
      {"Homebtn", object(&Fail::Homebtn), true, 1.6},
  };
  run.Open<Fail>("LevelFail", [&](Fail& f) {
    screen = &f;
    for (const EntranceCase& e : cases)
      authored.push_back({e.get().transform().localPosition, e.get().transform().localScale});
  });
  // Checked before the entrance is stepped, so the text cannot be waiting for an animation.
  EXPECT_EQ(screen->Reason->text, "TIME UP..!!");
  CheckEntrance(run, cases, authored);
}

// The fail screen.

TEST(FailScreen, ShowsTheLastSavedReasonExactly) {
  const std::optional<std::string> reasons[] = {
      std::nullopt,
      "TIME UP..!!",
      "YOU CRASHED..!!",
      "YOU CRASHED IN WATER..!!",
      "YOU COLLIDED VEHICLES MANY TIMES..!!",
      "You Killed Humans..!!",
  };
  for (const auto& reason : reasons) {
    SCOPED_TRACE(reason.value_or("(never saved)"));
    Launched run;
    // Another reason is stored first to show that the later save replaces it; the first row stores
    // nothing at all.
    if (reason) {
      run.prefs().SetString("FailedReason", "YOU CRASHED..!!");
      run.prefs().SetString("FailedReason", *reason);
    }
    Fail& screen = run.Open<Fail>("LevelFail");
    EXPECT_EQ(screen.Reason->text, reason.value_or(""));
    EXPECT_EQ(run.prefs().GetString("FailedReason"), reason.value_or(""));
  }
}

TEST(FailScreen, AnOverlongSavedReasonIsCutBeforeItIsShown) {
  // Three bytes in UTF-8 but one character, which tells a limit in characters from one in bytes.
  const std::string euro = "\xE2\x82\xAC";
  std::string euros;
  for (int i = 0; i < 150; ++i) euros += euro;
  struct Case {
    std::string saved;
    std::string shown;
  };
  // The limit is 100 characters. The 150 euro signs take 450 bytes and are cut to 300, on a whole
  // character; a text of exactly 100 passes unchanged.
  const Case cases[] = {
      {std::string(1'000'000, 'R'), std::string(100, 'R')},
      {euros, euros.substr(0, 100 * euro.size())},
      {std::string(100, 'R'), std::string(100, 'R')},
  };
  for (const Case& c : cases) {
    // Traces the length, as the longest text has a million characters.
    SCOPED_TRACE(c.saved.size());
    Launched run;
    run.prefs().SetString("FailedReason", c.saved);
    Fail& screen = run.Open<Fail>("LevelFail");
    EXPECT_EQ(screen.Reason->text, c.shown);
    // The saved progress keeps what it had.
    EXPECT_EQ(run.prefs().GetString("FailedReason").size(), c.saved.size());
  }
}

TEST(FailScreen, ButtonsShowTheirPlacementThenRelayOrOpenTheLink) {
  struct Case {
    const char* button;
    // A member pointer can be listed before the screen exists and is bound to it at the press.
    rh::Ref<rh::GameObject> Fail::*field;
    std::vector<std::string> trace;
    std::string target;  // "" when the scene stays
  };
  const Case cases[] = {
      {"Retry", &Fail::Retrybtn, {"ad interstitial levelfail"}, "GameScene"},
      {"Home", &Fail::Homebtn, {"ad interstitial levelfail"}, "Menu"},
      {"More", &Fail::MoreBtn, {std::string("url ") + settings::kDeveloperPageUrl}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Launched run;
    run.prefs().SetInt("CurrentLevel", 8);
    Fail& screen = run.Open<Fail>("LevelFail");
    run.RunFor(2.5);
    run.trace.clear();
    Launched::Press(*(screen.*c.field));
    EXPECT_EQ(run.trace, c.trace);
    // Launched cleared the target, so for More this shows that opening the link sets none.
    EXPECT_EQ(Loading::Levelname, c.target);
    run.RunFor(kFrame);
    EXPECT_EQ(run.engine().activeSceneName(), c.target.empty() ? "LevelFail" : "Loading");
    EXPECT_EQ(run.prefs().GetInt("CurrentLevel"), 8);
  }
}

}  // namespace
}  // namespace rockhaul
