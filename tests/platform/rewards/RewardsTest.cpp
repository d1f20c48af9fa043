// The rewards component: its clock, the daily and timed claim rules and the claim event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/rewards/ClaimEvent.h"
#include "platform/rewards/DailyRewards.h"
#include "platform/rewards/RewardsClock.h"
#include "platform/rewards/TimedRewards.h"

namespace rockhaul::rewards {
namespace {

TEST(RewardsClock, ParsesAndFormatsLocalTimes) {
  struct Case {
    const char* text;
    const char* formatted;  // nullptr: refused
  };
  const Case cases[] = {
      {"1970-01-01T00:00:00", "1970-01-01T00:00:00"},
      {"2025-01-31T09:00", "2025-01-31T09:00:00"},
      {"2024-02-29", "2024-02-29T00:00:00"},
      {"2025-12-31T23:59:59", "2025-12-31T23:59:59"},
      {"1969-12-31T23:00:00", "1969-12-31T23:00:00"},
      {"2025-02-29", nullptr},
      {"2025-13-01", nullptr},
      {"2025-01-31T24:00", nullptr},
      {"2025-01-31 09:00", nullptr},
      {"+60", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<LocalSeconds> t = ParseDateTime(c.text);
    if (!c.formatted) {
      EXPECT_FALSE(t) << c.text;
      continue;
    }
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(FormatDateTime(*t), c.formatted);
  }
  // Calendar days round down, also before 1970.
  EXPECT_EQ(DayOf(*ParseDateTime("1970-01-02T00:00:00")), 1);
  EXPECT_EQ(DayOf(*ParseDateTime("1969-12-31T23:59:59")), -1);
  EXPECT_EQ(FormatDate(DayOf(*ParseDateTime("2025-03-01T05:00"))), "2025-03-01");
}

// An engine with the rewards components on one object and a clock the test sets.
class RewardsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    SetClock([this] { return now_; });
    At("2025-03-10T09:00");
    rh::GameObject& o = engine_.CreateObject("Rewards");
    daily_ = &o.AddComponent<DailyRewards>();
    timed_ = &o.AddComponent<TimedRewards>();
    daily_->rewards = {10, 20, 30};
    timed_->rewards = {5, 6};
    claimSub_ = DailyRewards::onClaimPrize.Subscribe([this](int day) { days_.push_back(day); });
    timedSub_ = TimedRewards::onClaimPrize.Subscribe([this](int i) { indices_.push_back(i); });
    engine_.Frame(0);
  }
  void TearDown() override {
    DailyRewards::onClaimPrize.Unsubscribe(claimSub_);
    TimedRewards::onClaimPrize.Unsubscribe(timedSub_);
    SetClock(nullptr);
  }
  void At(const char* when) { now_ = *ParseDateTime(when); }

  rh::Engine engine_;
  LocalSeconds now_ = 0;
  DailyRewards* daily_ = nullptr;
  TimedRewards* timed_ = nullptr;
  std::vector<int> days_, indices_;
  int claimSub_ = 0, timedSub_ = 0;
};

TEST_F(RewardsFixture, DailyOneClaimPerCalendarDay) {
  // Each step: the moment of a claim attempt and the day it should give (0: refused).
  struct Step {
    const char* when;
    int day;
  };
  const Step steps[] = {
      {"2025-03-10T09:00", 1},                              // first claim ever
      {"2025-03-10T23:59:59", 0},                           // same calendar day
      {"2025-03-11T00:00", 2},                              // just after midnight: the next day
      {"2025-03-12T22:00", 3},    {"2025-03-13T06:00", 1},  // after the last day comes day 1
      {"2025-03-12T12:00", 0},  // clock set back: no second claim, the claim counts as today's
      {"2025-03-13T12:00", 2},    {"2025-03-16T12:00", 1},  // days missed: back to day 1
  };
  std::vector<int> expected;
  for (const Step& s : steps) {
    At(s.when);
    EXPECT_EQ(daily_->AvailableDay(), s.day) << s.when;
    daily_->ClaimPrize();
    if (s.day != 0) expected.push_back(s.day);
    EXPECT_EQ(days_, expected) << s.when;
    EXPECT_EQ(daily_->AvailableDay(), 0) << s.when;
  }
}

TEST_F(RewardsFixture, DailyRecordsSurviveInTheStore) {
  daily_->ClaimPrize();
  EXPECT_EQ(engine_.prefs().GetString(DailyRewards::kLastClaimDateKey), "2025-03-10");
  EXPECT_EQ(engine_.prefs().GetInt(DailyRewards::kLastDayKey), 1);
  // A new component (the next launch) reads the same records.
  rh::GameObject& again = engine_.CreateObject("Again");
  DailyRewards& second = again.AddComponent<DailyRewards>();
  second.rewards = {10, 20, 30};
  EXPECT_EQ(second.AvailableDay(), 0);
  EXPECT_EQ(second.NextDay(), 2);
  EXPECT_EQ(second.GetReward(2).reward, 20);
  EXPECT_EQ(second.GetReward(4).reward, 0);
}

TEST_F(RewardsFixture, TimedClaimWheneverTheWaitHasPassed) {
  timed_->waitSeconds = 3600;
  struct Step {
    long long advance;  // seconds since the previous step
    int index;          // -1: refused
  };
  const Step steps[] = {{0, 0}, {10, -1}, {3589, -1}, {1, 1}, {7200, 0}, {3599, -1}};
  std::vector<int> expected;
  for (const Step& s : steps) {
    now_ += s.advance;
    EXPECT_EQ(timed_->SecondsLeft() == 0, s.index >= 0);
    timed_->ClaimPrize();
    if (s.index >= 0) expected.push_back(s.index);
    EXPECT_EQ(indices_, expected) << "after " << s.advance;
  }
  EXPECT_EQ(timed_->SecondsLeft(), 1);
  // A clock set back before the last claim waits the full time, not longer.
  now_ -= 100000;
  EXPECT_EQ(timed_->SecondsLeft(), 3600);
}

TEST_F(RewardsFixture, TimedClaimStampedAheadOfTheClockCountsAsNow) {
  timed_->waitSeconds = 4 * 3600;
  struct Case {
    const char* stored;  // the last claim as saved
    long long later;     // seconds the clock then runs on
    long long left;      // what is left to wait then
  };
  const Case cases[] = {
      {"2025-03-10T09:00:01", 0, 4 * 3600},   // a second ahead
      {"2025-03-10T12:00", 3600, 3 * 3600},   // hours ahead: the wait runs down from now
      {"2031-01-01T00:00", 4 * 3600 - 1, 1},  // years ahead
      {"2031-01-01T00:00", 4 * 3600, 0},      // and claimable after the wait
      {"2025-03-10T08:00", 0, 3 * 3600},      // in the past: as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    At("2025-03-10T09:00");
    engine_.prefs().SetString(TimedRewards::kLastClaimKey, c.stored);
    timed_->SecondsLeft();
    now_ += c.later;
    EXPECT_EQ(timed_->SecondsLeft(), c.left);
  }
}

TEST_F(RewardsFixture, DailyClaimDatedAheadOfTheClockCountsAsToday) {
  struct Case {
    const char* stored;  // the last claim date as saved
    int today;           // available at 2025-03-10
    int tomorrow;        // available at 2025-03-11
  };
  const Case cases[] = {
      {"2025-03-11", 0, 2},  // a day ahead
      {"2099-12-31", 0, 2},  // years ahead: claimable tomorrow, not in 2100
      {"2025-03-09", 2, 1},  // in the past: as before (a missed day restarts the streak)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    At("2025-03-10T09:00");
    engine_.prefs().SetString(DailyRewards::kLastClaimDateKey, c.stored);
    engine_.prefs().SetInt(DailyRewards::kLastDayKey, 1);
    EXPECT_EQ(daily_->AvailableDay(), c.today);
    At("2025-03-11T09:00");
    EXPECT_EQ(daily_->AvailableDay(), c.tomorrow);
  }
}

TEST_F(RewardsFixture, DailyStreakOutOfRangeStartsAfresh) {
  struct Case {
    int stored;  // the last day as saved, claimed yesterday
    int next;
  };
  const Case cases[] = {{-1, 1}, {-5, 1}, {0, 1}, {4, 1}, {2147483647, 1}, {-2147483647 - 1, 1},
                        {1, 2},  {2, 3},  {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine_.prefs().SetString(DailyRewards::kLastClaimDateKey, "2025-03-09");
    engine_.prefs().SetInt(DailyRewards::kLastDayKey, c.stored);
    EXPECT_EQ(daily_->NextDay(), c.next);
    EXPECT_EQ(daily_->AvailableDay(), c.next);
  }
  // A claim from a bad streak pays day 1 and puts the streak right.
  engine_.prefs().SetInt(DailyRewards::kLastDayKey, -3);
  daily_->ClaimPrize();
  EXPECT_EQ(days_, (std::vector<int>{1}));
  EXPECT_EQ(engine_.prefs().GetInt(DailyRewards::kLastDayKey), 1);
}

TEST(ClaimEvent, HandlersInOrderAndOnePayout) {
  ClaimEvent<int> event;
  std::vector<std::string> calls;
  int second = 0;
  event.Subscribe(
      [&](int v) { calls.push_back("a" + std::to_string(v) + (event.TakePayout() ? "+" : "-")); });
  second = event.Subscribe([&](int v) {
    calls.push_back("b" + std::to_string(v) + (event.TakePayout() ? "+" : "-"));
    event.Unsubscribe(second);
  });
  event.Subscribe(
      [&](int v) { calls.push_back("c" + std::to_string(v) + (event.TakePayout() ? "+" : "-")); });
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1+", "b1-", "c1-", "a2+", "c2-"}));
  EXPECT_FALSE(event.TakePayout());  // outside a claim nothing is paid
}

TEST(ClaimEvent, AClaimInsideAHandlerPaysOnItsOwn) {
  ClaimEvent<int> event;
  std::vector<std::string> paid;
  event.Subscribe([&](int v) {
    if (v == 1) event.Raise(2);
    if (event.TakePayout()) paid.push_back("first " + std::to_string(v));
  });
  event.Subscribe([&](int v) {
    if (event.TakePayout()) paid.push_back("second " + std::to_string(v));
  });
  event.Raise(1);
  EXPECT_EQ(paid, (std::vector<std::string>{"first 2", "first 1"}));
}

}  // namespace
}  // namespace rockhaul::rewards
