/*
 * Looks up the reward for the index a timed-reward claim carries, logs it and credits it if
 * TakePayout allows, so several handlers can listen to one event.
 */
#include "shell/IntegrationTimedRewards.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/rewards/TimedRewards.h"
#include "shell/RewardCoins.h"

namespace rockhaul {

using rewards::TimedRewards;

void IntegrationTimedRewards::OnEnable() {
  subscription_ = rewards::Subscription(TimedRewards::onClaimPrize,
                                        [this](int index) { OnClaimPrizeTimedRewards(index); });
}

void IntegrationTimedRewards::OnDisable() {
  // The callback captures this object, so it must not stay subscribed beyond the enabled period.
  subscription_.reset();
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  if (!TimedRewards::instance) return;
  rewards::Reward r = TimedRewards::instance->GetReward(index);
  // Logging comes before the payout check, so a reward that another handler paid is logged too.
  rh::Log::Write(r.unit);
  rh::Log::Write(std::to_string(r.reward));
  // Another handler of the same claim may have paid it already.
  if (TimedRewards::onClaimPrize.TakePayout()) CreditRewardCoins(engine().prefs(), r.reward);
}

void IntegrationTimedRewards::Describe(rh::ClassBuilder<IntegrationTimedRewards>& c) {
  c.method("OnClaimPrizeTimedRewards", &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
}

}  // namespace rockhaul
