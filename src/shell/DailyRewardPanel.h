#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"
#include "platform/rewards/ClaimEvent.h"

namespace rockhaul {

// The daily-reward window of the main menu: the seven days, the claim button, the message
// that announces a claimed reward, and the two close buttons. It must sit outside the window
// it shows, so that hiding the window does not end its subscriptions.
class DailyRewardPanel : public rh::Component {
 public:
  static constexpr std::string_view kName = "DailyRewardPanel";
  rh::Ref<rh::GameObject> rewardWindow;
  rh::Ref<rh::GameObject> rewardMessage;
  rh::Ref<rh::Text> messageText;
  rh::Ref<rh::GameObject> claimButton;
  rh::Ref<rh::Text> statusText;
  std::vector<rh::Ref<rh::Text>> dayLabels;

  void OnEnable() override;
  void OnDisable() override;
  // While the window is open, so that a day that begins meanwhile shows at once.
  void Update() override;

  void OnInitialize(std::string error);
  void OnClaimPrizeDailyRewards(int day);
  void Claim();
  void CloseMessage();
  void CloseWindow();
  void Refresh();

  static void Describe(rh::ClassBuilder<DailyRewardPanel>& c);

 private:
  rewards::Subscription claimSubscription_;
  rewards::Subscription initSubscription_;
};

}  // namespace rockhaul
