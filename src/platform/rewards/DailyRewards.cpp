#include "platform/rewards/DailyRewards.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/rewards/RewardsClock.h"

namespace rockhaul::rewards {

void DailyRewards::Awake() {
  instance = this;
}

void DailyRewards::Start() {
  onInitialize.Raise(rewards.empty() ? "daily rewards: no day rewards configured" : "");
}

std::optional<LocalSeconds> DailyRewards::LastClaim() const {
  rh::Store& prefs = engine().prefs();
  std::optional<LocalSeconds> last = ParseDateTime(prefs.GetString(kLastClaimDateKey));
  // A claim dated after today (the clock was set back since) counts as today's, and is stored
  // so: the next claim comes tomorrow instead of on that date.
  const int64_t today = DayOf(Now());
  if (last && DayOf(*last) > today) {
    rh::Log::Write(std::string(kLastClaimDateKey) + " lies ahead of the clock; counted as today");
    prefs.SetString(kLastClaimDateKey, FormatDate(today));
    last = ParseDateTime(prefs.GetString(kLastClaimDateKey));
  }
  return last;
}

int DailyRewards::NextDay() const {
  rh::Store& prefs = engine().prefs();
  std::optional<LocalSeconds> last = LastClaim();
  if (!last || days() == 0) return 1;
  int64_t today = DayOf(Now());
  int64_t lastDay = DayOf(*last);
  if (today > lastDay + 1) return 1;
  // A streak day no list of these rewards could have stored starts the streak afresh.
  int streak = prefs.GetInt(kLastDayKey);
  if (streak < 1 || streak > days()) {
    // Once per stored value: the panel asks every frame.
    if (std::exchange(reportedStreak_, streak) != streak)
      rh::Log::Write(std::string(kLastDayKey) + " " + std::to_string(streak) +
                     " is no day of the rewards; the streak starts again");
    return 1;
  }
  // Today's claim is taken (or the clock went back before it): the streak goes on tomorrow.
  return streak % days() + 1;
}

int DailyRewards::AvailableDay() const {
  if (days() == 0) return 0;
  std::optional<LocalSeconds> last = LastClaim();
  if (last && DayOf(Now()) <= DayOf(*last)) return 0;
  return NextDay();
}

Reward DailyRewards::GetReward(int day) const {
  if (day < 1 || day > days()) return {0, unit};
  return {rewards[static_cast<size_t>(day - 1)], unit};
}

void DailyRewards::ClaimPrize() {
  int day = AvailableDay();
  if (day == 0) return;
  rh::Store& prefs = engine().prefs();
  // Recorded before anyone is paid, so that no crash in a handler makes a second claim.
  prefs.SetString(kLastClaimDateKey, FormatDate(DayOf(Now())));
  prefs.SetInt(kLastDayKey, day);
  prefs.Flush();
  onClaimPrize.Raise(day);
}

void DailyRewards::Describe(rh::ClassBuilder<DailyRewards>& c) {
  c.field("rewards", &DailyRewards::rewards)
      .field("unit", &DailyRewards::unit)
      .method("ClaimPrize", &DailyRewards::ClaimPrize);
}

}  // namespace rockhaul::rewards
