/*
 * Runs a main menu whose buttons rise one after another and whose play button then pulses; its
 * buttons leave through the Loading relay.
 */
#include "shell/Menu.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "shell/Loading.h"

namespace rockhaul {

namespace {
int RiseFrom(rh::GameObject& o, float delay) {
  return rh::Tween::MoveFrom(
      o, {.y = -2000.0f, .time = 0.7f, .delay = delay, .isLocal = true, .easeType = "spring"});
}
}  // namespace

void Menu::Start() {
  // The last rise ends at 1.6 + 0.7 = 2.3 s, so the pulse at 3 s starts on buttons at rest.
  Invoke("PlayBtnAnim", 3.0);
  intro_.Add(RiseFrom(*PlayBtn, 0.1f));
  intro_.Add(RiseFrom(*MoreBtn, 1.1f));
  intro_.Add(RiseFrom(*SettingsBtn, 1.6f));
  intro_.Begin(
      *this, [this] { return !pulsing_; },
      [this] {
        // Without this the timer would start a second pulse on top of the one begun here.
        CancelInvoke("PlayBtnAnim");
        PlayBtnAnim();
      });
}

void Menu::PlayBtnAnim() {
  pulsing_ = true;
  // Not added to intro_: this loop has no end, so the intro would go on taking presses.
  rh::Tween::ScaleBy(*PlayBtn, {.x = 0.9f,
                                .y = 0.9f,
                                .time = 0.6f,
                                .easeType = "linear",
                                .loopType = rh::LoopType::PingPong});
}

void Menu::Play() {
  Loading::Relay(engine(), "LevelSelection");
}

void Menu::Settings() {
  Loading::Relay(engine(), "Settings");
}

void Menu::Describe(rh::ClassBuilder<Menu>& c) {
  c.field("PlayBtn", &Menu::PlayBtn)
      .required()
      .field("MoreBtn", &Menu::MoreBtn)
      .required()
      .field("SettingsBtn", &Menu::SettingsBtn)
      .required()
      .method("PlayBtnAnim", &Menu::PlayBtnAnim)
      .method("Play", &Menu::Play)
      .method("Settings", &Menu::Settings)
      .method("More", &Menu::More);
}

}  // namespace rockhaul
