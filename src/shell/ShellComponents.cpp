#include "shell/ShellComponents.h"

#include "shell/AdsInitializer.h"
#include "shell/GameConfigs.h"
#include "shell/Loading.h"
#include "shell/Settings.h"
#include "shell/SoundOnOffCanvas.h"
#include "shell/SplashimageOnoff.h"

namespace rockhaul {

void RegisterShellComponents() {
  auto& r = rh::Registry::Get();
  r.Add<GameConfigs>("GameConfigs");
  r.Add<Loading>("Loading");
  r.Add<SplashimageOnoff>("SplashimageOnoff");
  r.Add<AdsInitializer>("AdsInitializer");
  r.Add<Settings>("Settings");
  r.Add<SoundOnOffCanvas>("SoundOnOffCanvas");
}

}  // namespace rockhaul
