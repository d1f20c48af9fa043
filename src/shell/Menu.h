#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "shell/SkippableIntro.h"

namespace rockhaul {

// A main-menu controller whose buttons slide up into place and whose play button pulses.
class Menu : public rh::Component {
 public:
  static constexpr std::string_view kName = "Menu";
  rh::Ref<rh::GameObject> PlayBtn, MoreBtn, SettingsBtn;

  void Start() override;
  void PlayBtnAnim();
  void Play();
  void Settings();
  void More() {}

  static void Describe(rh::ClassBuilder<Menu>& c);

 private:
  SkippableIntro intro_;
  bool pulsing_ = false;
};

}  // namespace rockhaul
