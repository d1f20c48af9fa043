#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "platform/rewards/ClaimEvent.h"

namespace rockhaul {

// Turns a timed-reward claim into coins, for as long as it is enabled.
class IntegrationTimedRewards : public rh::Component {
 public:
  static constexpr std::string_view kName = "IntegrationTimedRewards";
  void OnEnable() override;
  void OnDisable() override;
  void OnClaimPrizeTimedRewards(int index);

  static void Describe(rh::ClassBuilder<IntegrationTimedRewards>& c);

 private:
  rewards::Subscription subscription_;
};

}  // namespace rockhaul
