// Reward claims on the shipped menu: each claim pays its amount once into the reward total
// and the balance, and flushes, whichever handlers the scene has subscribed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "platform/rewards/DailyRewards.h"
#include "platform/rewards/RewardsClock.h"
#include "platform/rewards/TimedRewards.h"
#include "shell/DailyRewardPanel.h"
#include "shell/IntegrationDailyRewards.h"
#include "shell/IntegrationTimedRewards.h"
#include "shell/Menuanim.h"

namespace rockhaul {
namespace {

constexpr double kFrame = 1.0 / 60;

// Says which claim handlers are left enabled for the daily reward; kTimed claims from the timed
// rewards instead.
enum class Route { kPanel, kIntegration, kBoth, kTimed };

// The menu on a saved-progress file in a fresh directory, the log recorded.
class RewardMenu {
 public:
  // The directory is emptied first, so progress left by an interrupted run cannot leak in. The
  // sink is added after the game is built, which keeps construction messages out of the log.
  explicit RewardMenu(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / ("rockhaul-menu-rewards-" + name)) {
    std::filesystem::remove_all(dir_);
    rh::Log::SetEcho(false);
    // Reward time comes from `now`, which stands still until a test assigns it, so days pass
    // without waiting.
    rewards::SetClock([this] { return now; });
    GameSettings settings;
    settings.dataDir = dir_;
    game_ = std::make_unique<Game>(settings);
    sink_ = rh::Log::AddSink([this](std::string_view line) { log.emplace_back(line); });
  }
  // The order matters: the sink goes first because it writes into this object, then the game,
  // which uses the clock and the directory, and last the clock and the files.
  ~RewardMenu() {
    rh::Log::RemoveSink(sink_);
    game_.reset();
    rewards::SetClock(nullptr);
    std::filesystem::remove_all(dir_);
  }
  void Open() {
    EXPECT_TRUE(engine().LoadSceneNow("Menu"));
    game_->Frame(0);
    game_->Frame(kFrame);
  }
  rh::Engine& engine() { return game_->engine(); }
  rh::Store& prefs() { return engine().prefs(); }
  // What the log of the store holds; a flush empties it.
  uintmax_t UnflushedBytes() {
    // A missing log file counts as 0 bytes, the same as an emptied one.
    std::filesystem::path wal = prefs().path().string() + "-wal";
    return std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0;
  }

  rewards::LocalSeconds now = *rewards::ParseDateTime("2025-03-10T09:00");
  std::vector<std::string> log;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Game> game_;
  int sink_ = 0;
};

struct ClaimCase {
  Route route;
  int rewardTotal;  // -1: absent
  int balance;
};

// GoogleTest names may hold letters, digits and underscores, so a minus sign is spelled out: the
// timed case with total 0 and balance -40 becomes "Timed_0_minus40". The name also gives each case
// its own directory.
std::string Name(const ClaimCase& c) {
  const char* routes[] = {"Panel", "Integration", "Both", "Timed"};
  return std::string(routes[static_cast<int>(c.route)]) + "_" +
         (c.rewardTotal < 0 ? "absent" : std::to_string(c.rewardTotal)) + "_" +
         (c.balance < 0 ? "minus" + std::to_string(-c.balance) : std::to_string(c.balance));
}

class RewardClaims : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(RewardClaims, PaidOnceIntoTotalAndBalance) {
  const ClaimCase& c = GetParam();
  RewardMenu m(Name(c));
  if (c.rewardTotal >= 0) m.prefs().SetInt("MY_REWARD_KEY", c.rewardTotal);
  m.prefs().SetInt("TotalMycoins", c.balance);
  m.Open();
  rh::Engine& e = m.engine();
  auto* panel = e.FindComponent<DailyRewardPanel>();
  auto* daily = e.FindComponent<IntegrationDailyRewards>();
  // Handlers are disabled after the menu has opened, so one of the two is left to pay; kBoth keeps
  // both and must still pay once.
  if (c.route == Route::kPanel) daily->setEnabled(false);
  if (c.route == Route::kIntegration) panel->setEnabled(false);
  // This unrelated write guarantees unflushed bytes before the claim, so finding 0 afterwards
  // shows that the claim itself flushed.
  m.prefs().SetInt("Unflushed", 1);
  ASSERT_GT(m.UnflushedBytes(), 0u);
  m.log.clear();

  int amount = 0;
  if (c.route == Route::kTimed) {
    amount = rewards::TimedRewards::instance->GetReward(0).reward;
    rewards::TimedRewards::instance->ClaimPrize();
  } else {
    amount = rewards::DailyRewards::instance->GetReward(1).reward;
    if (c.route == Route::kIntegration) {
      rewards::DailyRewards::instance->ClaimPrize();
    } else {
      panel->Claim();
    }
  }
  // An absent total counts as 0, not as -1: a reward of 100 gives 100, and on top of a stored 300
  // it gives 400.
  int total = std::max(c.rewardTotal, 0) + amount;
  EXPECT_EQ(m.prefs().GetInt("MY_REWARD_KEY"), total);
  EXPECT_EQ(m.prefs().GetInt("TotalMycoins"), c.balance + amount);
  EXPECT_EQ(m.UnflushedBytes(), 0u);

  std::string unit = "coins", a = std::to_string(amount), t = std::to_string(total);
  std::vector<std::string> expected;
  // The panel logs three lines, ending with the total, and the integration two. With both enabled
  // the integration's lines come first, and the total still holds the amount once.
  switch (c.route) {
    case Route::kPanel:
      expected = {unit, a, t};
      break;
    case Route::kIntegration:
    case Route::kTimed:
      expected = {unit, a};
      break;
    case Route::kBoth:
      expected = {unit, a, unit, a, t};
      break;
  }
  EXPECT_EQ(m.log, expected);

  // The menu's display shows the new balance only once the message is closed.
  rh::Text& display = *e.FindComponent<Menuanim>()->TotalSCore;
  // The extra frame shows that the old balance stays on display while the message is open,
  // although the store already holds the new one.
  if (c.route == Route::kPanel || c.route == Route::kBoth) {
    m.engine().Frame(kFrame);
    EXPECT_EQ(display.text, std::to_string(c.balance));
    panel->CloseMessage();
    EXPECT_EQ(display.text, std::to_string(c.balance + amount));
  }
}

std::vector<ClaimCase> ClaimCases() {
  std::vector<ClaimCase> out;
  // The first pair is spelled out so that the list's type can be deduced; four routes by three
  // pairs give 12 cases.
  for (Route r : {Route::kPanel, Route::kIntegration, Route::kBoth, Route::kTimed})
    for (auto [total, balance] : {std::pair{-1, 500}, {300, 1250}, {0, -40}})
      out.push_back({r, total, balance});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Menu, RewardClaims, ::testing::ValuesIn(ClaimCases()),
                         [](const auto& p) { return Name(p.param); });

TEST(MenuDailyReward, OnePerDayAndTheNextDayAllowed) {
  RewardMenu m("days");
  m.prefs().SetInt("TotalMycoins", 500);
  m.Open();
  DailyRewardPanel& panel = *m.engine().FindComponent<DailyRewardPanel>();
  struct Step {
    const char* when;
    // Expected after the claim. The balance starts at 500 and runs 500 ahead of the total
    // throughout.
    int total, balance;
    bool claimShown;  // the claim button, before the claim
  };
  // Days are calendar dates, not 24-hour spans: the claim at 07:00 on the 11th still blocks
  // 23:59:59, but one second later, 17 hours after that claim, the next is allowed.
  const Step steps[] = {
      {"2025-03-10T09:00", 100, 600, true},   // day 1: 100
      {"2025-03-10T21:00", 100, 600, false},  // same day: refused
      {"2025-03-11T07:00", 250, 750, true},   // day 2: 150, the balance grows by 150
      {"2025-03-11T23:59:59", 250, 750, false}, {"2025-03-12T00:00", 450, 950, true},  // day 3: 200
  };
  for (const Step& s : steps) {
    m.now = *rewards::ParseDateTime(s.when);
    panel.rewardWindow->SetActive(true);
    m.engine().Frame(kFrame);
    EXPECT_EQ(panel.claimButton->activeSelf(), s.claimShown) << s.when;
    // Claim is called even when its button is hidden, so a refusal must come from the claim itself
    // and not from the missing button.
    panel.Claim();
    EXPECT_EQ(m.prefs().GetInt("MY_REWARD_KEY"), s.total) << s.when;
    EXPECT_EQ(m.prefs().GetInt("TotalMycoins"), s.balance) << s.when;
    EXPECT_FALSE(panel.claimButton->activeSelf()) << s.when;
    panel.CloseWindow();
  }
}

}  // namespace
}  // namespace rockhaul
