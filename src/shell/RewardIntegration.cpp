/*
 * Handles claims for both rewards sources with one template: the source supplies the event, the
 * instance to ask for the reward and the payout check, and CreditRewardCoins does the saving.
 */
#include "shell/RewardIntegration.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/rewards/DailyRewards.h"
#include "platform/rewards/TimedRewards.h"
#include "shell/RewardCoins.h"

namespace rockhaul {

template <class Source>
void RewardIntegration<Source>::OnEnable() {
  subscription_ =
      rewards::Subscription(Source::onClaimPrize, [this](int claim) { OnClaimPrize(claim); });
}

template <class Source>
void RewardIntegration<Source>::OnDisable() {
  subscription_.reset();
}

template <class Source>
void RewardIntegration<Source>::OnClaimPrize(int claim) {
  // A claim without a live source is dropped before its payout is taken.
  if (!Source::instance) return;
  rewards::Reward r = Source::instance->GetReward(claim);
  rh::Log::Write(r.unit);
  rh::Log::Write(std::to_string(r.reward));
  // Another handler of the same claim may have paid it already.
  if (Source::onClaimPrize.TakePayout()) CreditRewardCoins(engine().prefs(), r.reward);
}

// The member bodies are visible only here, so a new source needs its own instantiation line.
template class RewardIntegration<rewards::DailyRewards>;
template class RewardIntegration<rewards::TimedRewards>;

}  // namespace rockhaul
