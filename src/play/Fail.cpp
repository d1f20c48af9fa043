/*
 * Starts the buttons' slides and shows the reason saved under kFailedReason. ShowReason copies
 * that text to the label, cut if it is too long. Retry and Home show a placement and change the
 * scene, while More hands over to the shared GameConfigs and does nothing when there is none.
 */
#include "play/Fail.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "play/ResultTweens.h"
#include "shell/GameConfigs.h"
#include "shell/Loading.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

void Fail::Start() {
  SlideUpFrom(*Retrybtn, 0.1f);
  SlideUpFrom(*MoreBtn, 1.1f);
  SlideUpFrom(*Homebtn, 1.6f);
  ShowReason();
}

// A reason is one short line; a longer one in the saved progress is cut before it is laid out.
void Fail::ShowReason() {
  constexpr size_t kMaxReasonGlyphs = 100;
  const std::string saved = engine().prefs().GetString(keys::kFailedReason);
  // The view points into saved, so saved must outlive it; the label gets its own string. The limit
  // counts glyphs but size() counts bytes, so the sizes differ only when text was cut.
  const std::string_view shown = rh::FirstGlyphs(saved, kMaxReasonGlyphs);
  if (shown.size() < saved.size())
    rh::Log::Write(std::string(keys::kFailedReason) + ": " + std::to_string(saved.size()) +
                   " bytes; shown cut to " + std::to_string(kMaxReasonGlyphs) + " characters");
  Reason->text = std::string(shown);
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
