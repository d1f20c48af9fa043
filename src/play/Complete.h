#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"

namespace rockhaul {

// The level-complete screen: unlocks the next level, scores by the health left, adds coins.
class Complete : public rh::Component {
 public:
  static constexpr std::string_view kName = "Complete";
  rh::Ref<rh::GameObject> Nextbtn, Retrybtn, Homebtn;
  rh::Ref<rh::GameObject> star1, star2, star3;
  rh::Ref<rh::GameObject> coinstext, coins1text;
  rh::Ref<rh::GameObject> congrats, congrats1;
  int CurrentLevel = 0;
  rh::Ref<rh::Text> levelcoins;
  rh::Ref<rh::Text> totalcoins;
  int levelscore = 0;
  int TotalCoins = 0;
  int TotalScore = 0;

  void Start() override;
  void Update() override;
  void CalltoScore();
  // Keeps the level's best count of stars for its tile on the level selection.
  void SaveBestStars(int stars);
  void Next();
  void Retry();
  void Home();

  static void Describe(rh::ClassBuilder<Complete>& c);
};

}  // namespace rockhaul
