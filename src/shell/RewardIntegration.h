#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "platform/rewards/ClaimEvent.h"

namespace rockhaul {

namespace rewards {
class DailyRewards;
class TimedRewards;
}  // namespace rewards

// Turns a claim of a rewards component (Source: daily or timed rewards) into coins, for as long
// as it is enabled.
template <class Source>
class RewardIntegration : public rh::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Logs the claimed reward and pays it, unless another handler of the claim already did.
  void OnClaimPrize(int claim);

  // Scenes know the handler by its source: OnClaimPrizeDailyRewards, OnClaimPrizeTimedRewards.
  template <class C>
  static void Describe(rh::ClassBuilder<C>& c) {
    c.method(("OnClaimPrize" + std::string(Source::kName)).c_str(),
             &RewardIntegration::OnClaimPrize);
  }

 private:
  rewards::Subscription subscription_;
};

extern template class RewardIntegration<rewards::DailyRewards>;
extern template class RewardIntegration<rewards::TimedRewards>;

}  // namespace rockhaul
