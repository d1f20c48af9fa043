/*
 * Shows the daily-reward window, passes claims on and pays out the coins. Claim only asks the
 * rewards service for the prize; OnClaimPrizeDailyRewards answers the claim event, credits the
 * coins if nobody else has, and opens the message. Closing that message refreshes the menu's coin
 * display to the new balance. The event subscriptions last from OnEnable to OnDisable, and Update
 * redraws the window while it is visible.
 */
#include "shell/DailyRewardPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/rewards/DailyRewards.h"
#include "shell/Menuanim.h"
#include "shell/PrefKeys.h"
#include "shell/RewardCoins.h"

namespace rockhaul {

using rewards::DailyRewards;

namespace {
constexpr glm::vec4 kDueColour{1.0f, 0.8f, 0.16f, 1.0f};
constexpr glm::vec4 kTakenColour{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kLaterColour{1.0f, 1.0f, 1.0f, 1.0f};

void RefreshCoinDisplay() {
  if (Menuanim::instance) Menuanim::instance->LoadCoins();
}
}  // namespace

void DailyRewardPanel::OnEnable() {
  claimSubscription_ = rewards::Subscription(DailyRewards::onClaimPrize,
                                             [this](int day) { OnClaimPrizeDailyRewards(day); });
  initSubscription_ = rewards::Subscription(DailyRewards::onInitialize,
                                            [this](std::string error) { OnInitialize(error); });
}

void DailyRewardPanel::OnDisable() {
  // The handlers capture this component, so they must be dropped before it can go away; OnEnable
  // makes new ones.
  claimSubscription_.reset();
  initSubscription_.reset();
}

void DailyRewardPanel::Update() {
  if (rewardWindow->activeInHierarchy()) Refresh();
}

void DailyRewardPanel::OnInitialize(std::string error) {
  // An error ends the set-up here, with the labels and the window left as they were.
  if (!error.empty()) {
    rh::Log::Error(error);
    return;
  }
  Refresh();
  rh::Log::Write("Reward Activate");
  // Opened from the menu's reward button, whether or not a reward is due.
  rewardWindow->SetActive(false);
}

void DailyRewardPanel::OnClaimPrizeDailyRewards(int day) {
  if (!DailyRewards::instance) return;
  rewards::Reward r = DailyRewards::instance->GetReward(day);
  rh::Log::Write(r.unit);
  rh::Log::Write(std::to_string(r.reward));
  rh::Store& prefs = engine().prefs();
  // The display is refreshed before the balance changes, so that it shows the new one only
  // when the message is closed; when another handler has paid the claim already, refreshing
  // now would show it early.
  if (DailyRewards::onClaimPrize.TakePayout()) {
    RefreshCoinDisplay();
    CreditRewardCoins(prefs, r.reward);
  }
  // Runs on both paths, so that a payout already made by another handler is flushed too.
  prefs.Flush();
  rh::Log::Write(std::to_string(prefs.GetInt(keys::kRewardTotal)));
  // A reward of 100 with the unit "coins" reads "+100 coins".
  messageText->text = "+" + std::to_string(r.reward) + " " + r.unit;
  rewardMessage->SetActive(true);
}

void DailyRewardPanel::Claim() {
  if (DailyRewards::instance) DailyRewards::instance->ClaimPrize();
  // Redrawn after the claim, so that the button and the day colours follow the service's new
  // state.
  Refresh();
}

void DailyRewardPanel::CloseMessage() {
  rewardMessage->SetActive(false);
  rewardWindow->SetActive(false);
  rh::Log::Write("Closebtn1");
  RefreshCoinDisplay();
}

void DailyRewardPanel::CloseWindow() {
  rewardWindow->SetActive(false);
  rh::Log::Write("Closebtn3");
}

void DailyRewardPanel::Refresh() {
  if (!DailyRewards::instance) return;
  const DailyRewards& daily = *DailyRewards::instance;
  // 0 means that nothing can be claimed now; since days count from 1, it then matches no label.
  int due = daily.AvailableDay();
  int next = daily.NextDay();
  for (size_t i = 0; i < dayLabels.size(); ++i) {
    int day = static_cast<int>(i) + 1;
    rh::Text& label = *dayLabels[i];
    label.text = "DAY " + std::to_string(day) + "  " + std::to_string(daily.GetReward(day).reward);
    // The due test comes first, so a due day keeps its colour whatever next is. With due = 3 and
    // next = 3, days 1 and 2 look taken, day 3 due and the rest later. With due = 0 and next = 4,
    // days 1 to 3 look taken and none looks due.
    label.colour = day == due ? kDueColour : day < next ? kTakenColour : kLaterColour;
  }
  claimButton->SetActive(due != 0);
  statusText->text = due != 0 ? "DAY " + std::to_string(due) + " REWARD IS READY"
                              : "COME BACK TOMORROW FOR DAY " + std::to_string(next);
}

void DailyRewardPanel::Describe(rh::ClassBuilder<DailyRewardPanel>& c) {
  c.field("rewardWindow", &DailyRewardPanel::rewardWindow)
      .required()
      .field("rewardMessage", &DailyRewardPanel::rewardMessage)
      .required()
      .field("messageText", &DailyRewardPanel::messageText)
      .required()
      .field("claimButton", &DailyRewardPanel::claimButton)
      .required()
      .field("statusText", &DailyRewardPanel::statusText)
      .required()
      .field("dayLabels", &DailyRewardPanel::dayLabels)
      .required()
      .method("OnClaimPrizeDailyRewards", &DailyRewardPanel::OnClaimPrizeDailyRewards)
      .method("Claim", &DailyRewardPanel::Claim)
      .method("CloseMessage", &DailyRewardPanel::CloseMessage)
      .method("CloseWindow", &DailyRewardPanel::CloseWindow)
      .method("Refresh", &DailyRewardPanel::Refresh);
}

}  // namespace rockhaul
