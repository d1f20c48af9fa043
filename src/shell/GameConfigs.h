#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "platform/ads/AdServices.h"

namespace rockhaul {

// The one component that survives every scene load: start-up, advertising placements and
// the two outbound links. Its delayed calls fire in whatever scene is current.
class GameConfigs : public rh::Component {
 public:
  static constexpr std::string_view kName = "GameConfigs";
  static inline GameConfigs* Instance = nullptr;
  static inline bool interstitialShown = false;

  std::shared_ptr<ads::Interstitial> interstitial;
  std::string placementId = "Interstitial_Android";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadMenu();
  void RequestAd();
  void RequestInterstitialAd();
  void ShowInterstitialAd();
  void ShowVideoAd();
  void ShowAd(std::string placement);
  void MoreGames();
  void Rate();

  // ShowAd on the living instance; a screen opened without the start-up scene (a test
  // loading it directly) has none, and then nothing is shown.
  static void ShowPlacement(const std::string& placement);

  static void Describe(rh::ClassBuilder<GameConfigs>& c);

 private:
  // The placement being shown, so that the shown advertisement can name it.
  std::string placement_;
};

}  // namespace rockhaul
