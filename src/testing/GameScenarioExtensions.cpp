// The scenario commands that belong to the game's modules; each module adds its own here.
#include <string>
#include <vector>

#include "platform/ads/AdServices.h"
#include "testing/HeadlessServices.h"
#include "testing/ScenarioExtensions.h"

namespace rockhaul {

namespace {

// `ads interstitial ready|delay S|never|fail`, `ads video ready|none|unsupported`,
// `ads card hold|instant`, `ads close`
std::string AdsCommand(const std::vector<std::string>& args, ScenarioContext& context) {
  if (args[0] == "card") {
    context.services.HoldCards(args[1] == "hold");
    return "";
  }
  if (args[0] == "close") {
    if (!context.services.CloseCard()) return "ads close: no advertisement card is up";
    return "";
  }
  ads::Services& services = ads::Get();
  if (args[0] == "interstitial") {
    ads::InterstitialBehaviour b;
    if (args[1] == "ready") b.kind = ads::InterstitialBehaviour::kReady;
    if (args[1] == "never") b.kind = ads::InterstitialBehaviour::kNever;
    if (args[1] == "fail") b.kind = ads::InterstitialBehaviour::kFail;
    if (args[1] == "delay") b.delay = std::stod(args[2]);
    services.interstitial.SetBehaviour(b);
    return "";
  }
  using State = ads::VideoService::State;
  services.video.SetState(args[1] == "ready"  ? State::kReady
                          : args[1] == "none" ? State::kNotReady
                                              : State::kUnsupported);
  return "";
}

}  // namespace

void RegisterGameScenarioExtensions(ScenarioExtensions& extensions) {
  extensions.RegisterCommand("ads", AdsCommand);
  RegisterRewardsScenarioExtensions(extensions);
  RegisterVehicleScenarioExtensions(extensions);
}

}  // namespace rockhaul
