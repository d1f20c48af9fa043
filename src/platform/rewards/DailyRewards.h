#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "platform/rewards/ClaimEvent.h"
#include "platform/rewards/Reward.h"
#include "platform/rewards/RewardsClock.h"

namespace rockhaul::rewards {

// Daily rewards: one claim per calendar day, walking through the list of day rewards on
// consecutive days. A missed day starts the list again at day 1; after the last day comes
// day 1. Its records live in the store under keys of its own.
class DailyRewards : public rh::Component {
 public:
  static constexpr std::string_view kName = "DailyRewards";
  static constexpr const char* kLastClaimDateKey = "DailyRewardsLastClaimDate";  // "YYYY-MM-DD"
  static constexpr const char* kLastDayKey = "DailyRewardsLastDay";              // 1..days

  // The one live instance; null when no scene carries one.
  static inline rh::Ref<DailyRewards> instance;
  // Raised by a claim with the day number (from 1), after the records are written.
  static inline ClaimEvent<int> onClaimPrize;
  // Raised when the component has started: "" or what went wrong.
  static inline ClaimEvent<std::string> onInitialize;

  std::vector<int> rewards{100, 150, 200, 300, 400, 600, 1000};
  std::string unit = "coins";

  void Awake() override;
  void Start() override;

  // The day that can be claimed now, or 0 when today's reward is already taken.
  int AvailableDay() const;
  // The day the next claim will give, today or later.
  int NextDay() const;
  int days() const { return static_cast<int>(rewards.size()); }
  Reward GetReward(int day) const;
  // Claims today's reward, if any: writes the records, flushes, raises onClaimPrize.
  void ClaimPrize();

  static void Describe(rh::ClassBuilder<DailyRewards>& c);

 private:
  // The stored claim date, brought back to today when it lies ahead of the clock.
  std::optional<LocalSeconds> LastClaim() const;

  mutable int reportedStreak_ = 0;  // the bad streak value last logged
};

}  // namespace rockhaul::rewards
