#pragma once
#include "platform/rewards/TimedRewards.h"
#include "shell/RewardIntegration.h"

namespace rockhaul {

// Turns a timed-reward claim into coins, for as long as it is enabled.
struct IntegrationTimedRewards
    : rh::Named<RewardIntegration<rewards::TimedRewards>, "IntegrationTimedRewards"> {};

}  // namespace rockhaul
