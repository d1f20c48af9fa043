#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "platform/DisplaySettings.h"

namespace rockhaul {

// The settings screen's rows for how the game looks and sounds: the volume in steps, the
// drawing quality, and, where there is a window to change, full screen and the window's size.
// Each press is applied at once and kept by the front end; the labels say what is chosen.
class DisplayRows : public rh::Component {
 public:
  static constexpr std::string_view kName = "DisplayRows";
  rh::Ref<rh::GameObject> volumeLabel;
  rh::Ref<rh::GameObject> qualityLabel;
  rh::Ref<rh::GameObject> windowRows;  // hidden without a window
  rh::Ref<rh::GameObject> fullScreenLabel;
  rh::Ref<rh::GameObject> sizeLabel;

  void Awake() override;
  // The window's own key may switch full screen while the screen is up.
  void Update() override;
  void VolumeDown();
  void VolumeUp();
  void NextQuality();
  void SwitchFullScreen();
  void NextSize();

  static void Describe(rh::ClassBuilder<DisplayRows>& c);

 private:
  void Change(const display::Options& options);
  void Show(const display::Options& options);
  display::Options shown_;
};

}  // namespace rockhaul
