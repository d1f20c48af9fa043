#include "play/Fail.h"

#include "engine/core/Engine.h"
#include "play/ResultTweens.h"
#include "shell/GameConfigs.h"
#include "shell/Loading.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

void Fail::Start() {
  SlideUpFrom(*Retrybtn, 0.1f);
  SlideUpFrom(*MoreBtn, 1.1f);
  SlideUpFrom(*Homebtn, 1.6f);
  Reason->text = engine().prefs().GetString(keys::kFailedReason);
}

void Fail::Retry() {
  GameConfigs::ShowPlacement("levelfail");
  Loading::Relay(engine(), "GameScene");
}

void Fail::Home() {
  GameConfigs::ShowPlacement("levelfail");
  Loading::Relay(engine(), "Menu");
}

void Fail::More() {
  if (GameConfigs::Instance) GameConfigs::Instance->MoreGames();
}

void Fail::Describe(rh::ClassBuilder<Fail>& c) {
  c.field("Retrybtn", &Fail::Retrybtn)
      .required()
      .field("MoreBtn", &Fail::MoreBtn)
      .required()
      .field("Homebtn", &Fail::Homebtn)
      .required()
      .field("Reason", &Fail::Reason)
      .required()
      .method("Retry", &Fail::Retry)
      .method("Home", &Fail::Home)
      .method("More", &Fail::More);
}

}  // namespace rockhaul
