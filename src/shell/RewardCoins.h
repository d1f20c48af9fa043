#pragma once
#include <cstdint>

namespace rh {
class Store;
}

namespace rockhaul {

// Pays a claimed reward into saved progress: the running reward total and the balance each
// grow by the amount, then the store is flushed so that the reward survives a crash.
void CreditRewardCoins(rh::Store& prefs, int32_t amount);

}  // namespace rockhaul
