#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "platform/rewards/ClaimEvent.h"

namespace rockhaul {

// Turns a daily-reward claim into coins, for as long as it is enabled.
class IntegrationDailyRewards : public rh::Component {
 public:
  static constexpr std::string_view kName = "IntegrationDailyRewards";
  void OnEnable() override;
  void OnDisable() override;
  void OnClaimPrizeDailyRewards(int day);

  static void Describe(rh::ClassBuilder<IntegrationDailyRewards>& c);

 private:
  rewards::Subscription subscription_;
};

}  // namespace rockhaul
