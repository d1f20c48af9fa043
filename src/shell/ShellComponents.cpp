/*
 * Adds seven component classes to the shared registry, among them the Loading relay that screen
 * changes pass through; the main menu's classes are added by RegisterMenuComponents.
 */
#include "shell/ShellComponents.h"

#include "shell/AdsInitializer.h"
#include "shell/DisplayRows.h"
#include "shell/GameConfigs.h"
#include "shell/Loading.h"
#include "shell/Settings.h"
#include "shell/SoundOnOffCanvas.h"
#include "shell/SplashimageOnoff.h"

namespace rockhaul {

void RegisterShellComponents() {
  auto& r = rh::Registry::Get();
  r.Add<GameConfigs>();
  r.Add<Loading>();
  r.Add<SplashimageOnoff>();
  r.Add<AdsInitializer>();
  r.Add<Settings>();
  r.Add<SoundOnOffCanvas>();
  r.Add<DisplayRows>();
}

}  // namespace rockhaul
