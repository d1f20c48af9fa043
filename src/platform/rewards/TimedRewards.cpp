/*
 * Pays out a list of rewards one by one with a wait between claims. The time of the last claim and
 * the index of the next reward are kept in the store, so each question is answered from there and
 * the clock. Update shows the result every frame, and ClaimPrize moves both records on before it
 * tells the handlers.
 */
#include "platform/rewards/TimedRewards.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/rewards/RewardsClock.h"

namespace rockhaul::rewards {

void TimedRewards::Awake() {
  instance = this;
}

void TimedRewards::Update() {
  if (!status) return;
  int64_t left = SecondsLeft();
  if (left == 0) {
    status->text = "CLAIM";
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
  status->text = text;
}

int64_t TimedRewards::SecondsLeft() const {
  rh::Store& prefs = engine().prefs();
  std::optional<LocalSeconds> last = ParseDateTime(prefs.GetString(kLastClaimKey));
  // With no readable stamp there is nothing to wait for, so a claim is open at once.
  if (!last) return 0;
  const LocalSeconds now = Now();
  // A claim stamped later than now (the clock was set back since) counts as made now, and is
  // stored so: the wait then runs down from here, full but never longer, instead of holding
  // until that moment comes round again.
  if (*last > now) {
    rh::Log::Write(std::string(kLastClaimKey) + " lies ahead of the clock; counted as now");
    prefs.SetString(kLastClaimKey, FormatDateTime(now));
    last = now;
  }
  // With a wait of 14400 and a claim 3600 seconds ago, 10800 remain, shown as 03:00:00; a wait
  // long over stays at 0.
  return std::max<int64_t>(waitSeconds - (now - *last), 0);
}

int TimedRewards::NextIndex() const {
  if (rewards.empty()) return 0;
  int index = engine().prefs().GetInt(kNextIndexKey);
  // A stored index outside the list, as after the list was shortened, starts again at the first
  // reward.
  return index >= 0 && index < static_cast<int>(rewards.size()) ? index : 0;
}

Reward TimedRewards::GetReward(int index) const {
  if (index < 0 || index >= static_cast<int>(rewards.size())) return {0, unit};
  return {rewards[static_cast<size_t>(index)], unit};
}

void TimedRewards::ClaimPrize() {
  if (rewards.empty() || SecondsLeft() > 0) return;
  // Read before the record moves on, since handlers are given the index being paid now; after
  // index 2 of three rewards, 0 is stored.
  int index = NextIndex();
  rh::Store& prefs = engine().prefs();
  prefs.SetString(kLastClaimKey, FormatDateTime(Now()));
  prefs.SetInt(kNextIndexKey, (index + 1) % static_cast<int>(rewards.size()));
  prefs.Flush();
  onClaimPrize.Raise(index);
}

void TimedRewards::Describe(rh::ClassBuilder<TimedRewards>& c) {
  c.field("rewards", &TimedRewards::rewards)
      .field("unit", &TimedRewards::unit)
      .field("waitSeconds", &TimedRewards::waitSeconds)
      .field("status", &TimedRewards::status)
      .method("ClaimPrize", &TimedRewards::ClaimPrize);
}

}  // namespace rockhaul::rewards
