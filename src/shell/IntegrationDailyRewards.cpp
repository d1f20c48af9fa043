/*
 * Pays out daily-reward claims: a claim event leads to a lookup of that day's reward, two log
 * lines and, if the payout is still free, a credit to saved progress. Events arrive only between
 * enable and disable, while the subscription is held.
 */
#include "shell/IntegrationDailyRewards.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/rewards/DailyRewards.h"
#include "shell/RewardCoins.h"

namespace rockhaul {

using rewards::DailyRewards;

void IntegrationDailyRewards::OnEnable() {
  subscription_ = rewards::Subscription(DailyRewards::onClaimPrize,
                                        [this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::OnDisable() {
  subscription_.reset();
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  // Leaving before TakePayout keeps the payout free for another handler.
  if (!DailyRewards::instance) return;
  rewards::Reward r = DailyRewards::instance->GetReward(day);
  rh::Log::Write(r.unit);
  rh::Log::Write(std::to_string(r.reward));
  // Another handler of the same claim may have paid it already.
  if (DailyRewards::onClaimPrize.TakePayout()) CreditRewardCoins(engine().prefs(), r.reward);
}

void IntegrationDailyRewards::Describe(rh::ClassBuilder<IntegrationDailyRewards>& c) {
  c.method("OnClaimPrizeDailyRewards", &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}

}  // namespace rockhaul
