#include "shell/GameConfigs.h"

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Links.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

namespace {
bool IsInterstitialPlacement(const std::string& p) {
  return p == "menu" || p == "levelfail" || p == "levelcomplete" || p == "pause";
}
bool IsVideoOnlyPlacement(const std::string& p) {
  return p == "levelselection" || p == "busselection";
}
}  // namespace

void GameConfigs::Awake() {
  Instance = this;
  // Created once per launch: the advertising state starts afresh with it.
  interstitialShown = false;
  engine().DontDestroyOnLoad(gameObject());
}

void GameConfigs::Start() {
  ads::Get().interstitial.Initialise([] {});
  Invoke("RequestAd", 0.5);
  Invoke("LoadMenu", 1.0);
  rh::Store& prefs = engine().prefs();
  if (!prefs.HasKey(keys::kIsFirstTime)) prefs.SetInt(keys::kIsFirstTime, 1);
  // The truck shop and the carousel open the level scene with whatever level is stored; on a
  // fresh installation that must be a real level.
  if (!prefs.HasKey(keys::kCurrentLevel)) prefs.SetInt(keys::kCurrentLevel, 1);
}

void GameConfigs::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameConfigs::LoadMenu() {
  engine().LoadScene("Menu");
}

void GameConfigs::RequestAd() {
  RequestInterstitialAd();
}

void GameConfigs::RequestInterstitialAd() {
  interstitial = ads::Get().interstitial.CreateAndLoad(settings::kInterstitialUnitId);
  interstitialShown = false;
}

void GameConfigs::ShowInterstitialAd() {
  auto& service = ads::Get().interstitial;
  if (interstitial && service.IsLoaded(*interstitial)) {
    service.Show(*interstitial, placement_);
    interstitialShown = true;
  } else {
    interstitialShown = false;
  }
}

void GameConfigs::ShowVideoAd() {
  auto& video = ads::Get().video;
  if (video.IsReady(placementId)) video.Show(placementId, placement_);
}

void GameConfigs::ShowAd(std::string placement) {
  placement_ = placement;
  if (IsInterstitialPlacement(placement)) {
    // One just shown covers this pass: nothing more is shown, but the pass still asks for a
    // fresh interstitial later, as every pass does.
    const bool alreadyShown = interstitialShown;
    if (!alreadyShown) ShowInterstitialAd();
    Invoke("RequestInterstitialAd", 45.0);
    if (!alreadyShown && !interstitialShown && ads::Get().video.IsReady(placementId)) {
      ShowVideoAd();
    }
  } else if (IsVideoOnlyPlacement(placement)) {
    if (ads::Get().video.IsReady(placementId)) ShowVideoAd();
  }
}

void GameConfigs::ShowPlacement(const std::string& placement) {
  if (Instance) {
    Instance->ShowAd(placement);
  } else {
    rh::Log::Write("ShowAd " + placement + ": no GameConfigs in this run");
  }
}

void GameConfigs::MoreGames() {
  links::Open(settings::kDeveloperPageUrl);
}
void GameConfigs::Rate() {
  links::Open(settings::kStorePageUrl);
}

void GameConfigs::Describe(rh::ClassBuilder<GameConfigs>& c) {
  c.field("placementId", &GameConfigs::placementId)
      .staticField("interstitialShown", &GameConfigs::interstitialShown)
      .method("LoadMenu", &GameConfigs::LoadMenu)
      .method("RequestAd", &GameConfigs::RequestAd)
      .method("RequestInterstitialAd", &GameConfigs::RequestInterstitialAd)
      .method("ShowInterstitialAd", &GameConfigs::ShowInterstitialAd)
      .method("ShowVideoAd", &GameConfigs::ShowVideoAd)
      .method("ShowAd", &GameConfigs::ShowAd)
      .method("MoreGames", &GameConfigs::MoreGames)
      .method("Rate", &GameConfigs::Rate);
}

}  // namespace rockhaul
