#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"
#include "shell/SkippableIntro.h"

namespace rockhaul {

// A main-menu controller: applies the saved sound switch as soon as it is created, slides
// its buttons in, keeps its coin display current and opens the reward window.
class Menubtn : public rh::Component {
 public:
  static constexpr std::string_view kName = "Menubtn";
  rh::Ref<rh::Text> TotalSCore;
  int TotalCoins = 0;
  int RewardCoins = 0;
  rh::Ref<rh::GameObject> title, play, more, coins, reward;
  rh::Ref<rh::GameObject> RewaedUi;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Playbtn();
  void More();
  void Reward();
  void LoadRewards() {}

  static void Describe(rh::ClassBuilder<Menubtn>& c);

 private:
  SkippableIntro intro_;
};

}  // namespace rockhaul
