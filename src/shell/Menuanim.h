#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"
#include "shell/SkippableIntro.h"

namespace rockhaul {

// The main menu's controller: the title and the four buttons pop in, the coin display, and
// the play button with its first-press rule.
class Menuanim : public rh::Component {
 public:
  static constexpr std::string_view kName = "Menuanim";
  // The controller of the current main menu; reads as null once that menu is gone.
  static inline rh::Ref<Menuanim> instance;

  rh::Ref<rh::GameObject> Tittle, play, Moregames, sound, rateus;
  rh::Ref<rh::Text> TotalSCore;

  void Start() override;
  void LoadCoins();

  void Playbtn();
  void Settingstn();
  void Morebtn();
  void Rateus();
  void Freecoinsbtn();
  void Reward() {}

  static void Describe(rh::ClassBuilder<Menuanim>& c);

 private:
  SkippableIntro intro_;
};

}  // namespace rockhaul
