#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"
#include "platform/rewards/ClaimEvent.h"
#include "platform/rewards/Reward.h"

namespace rockhaul::rewards {

// Timed rewards: a claim whenever `waitSeconds` have passed since the last one, handing out
// the rewards of the list in turn. Its records live in the store under keys of its own.
class TimedRewards : public rh::Component {
 public:
  static constexpr std::string_view kName = "TimedRewards";
  static constexpr const char* kLastClaimKey = "TimedRewardsLastClaim";  // "YYYY-MM-DDTHH:MM:SS"
  static constexpr const char* kNextIndexKey = "TimedRewardsNext";       // index from 0

  static inline rh::Ref<TimedRewards> instance;
  // Raised by a claim with the reward's index (from 0), after the records are written.
  static inline ClaimEvent<int> onClaimPrize;

  std::vector<int> rewards{50, 75, 100};
  std::string unit = "coins";
  int waitSeconds = 4 * 3600;
  // Optional: shows "CLAIM" or the time left as "HH:MM:SS".
  rh::Ref<rh::Text> status;

  void Awake() override;
  void Update() override;

  // Seconds until the next claim; 0 when one can be made now (also the very first time).
  int64_t SecondsLeft() const;
  int NextIndex() const;
  Reward GetReward(int index) const;
  void ClaimPrize();

  static void Describe(rh::ClassBuilder<TimedRewards>& c);
};

}  // namespace rockhaul::rewards
