#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The sound toggle: the saved "Sound" switch, shown by two pictures, applied to the listener.
class SoundOnOffCanvas : public rh::Component {
 public:
  static constexpr std::string_view kName = "SoundOnOffCanvas";
  rh::Ref<rh::GameObject> onTexture;
  rh::Ref<rh::GameObject> OffTexture;

  void Awake() override;
  void FirstTimeSoundOn();
  void CheckSound();
  void SwitchSound();
  void Musicon() { SwitchSound(); }

  static void Describe(rh::ClassBuilder<SoundOnOffCanvas>& c);

 private:
  void Show(bool on);
};

}  // namespace rockhaul
