#include "shell/RewardCoins.h"

#include <algorithm>
#include <limits>

#include "engine/store/Store.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

namespace {
// Saved values are used unchecked; a sum past the 32-bit range stops at its end.
int32_t Add(int32_t a, int32_t b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

void CreditRewardCoins(rh::Store& prefs, int32_t amount) {
  prefs.SetInt(keys::kRewardTotal, Add(prefs.GetInt(keys::kRewardTotal), amount));
  prefs.SetInt(keys::kTotalMycoins, Add(prefs.GetInt(keys::kTotalMycoins), amount));
  prefs.Flush();
}

}  // namespace rockhaul
