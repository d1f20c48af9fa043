#pragma once
#include "platform/rewards/DailyRewards.h"
#include "shell/RewardIntegration.h"

namespace rockhaul {

// Turns a daily-reward claim into coins, for as long as it is enabled.
struct IntegrationDailyRewards
    : rh::Named<RewardIntegration<rewards::DailyRewards>, "IntegrationDailyRewards"> {};

}  // namespace rockhaul
