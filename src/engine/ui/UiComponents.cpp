#include "engine/EngineComponents.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace rh {

void RegisterUiComponents() {
  Registry& r = Registry::Get();
  r.Add<Canvas>("Canvas");
  r.Add<Text>("Text");
  r.Add<Image>("Image");
  r.Add<Slider>("Slider");
  r.Add<Button>("Button");
}

}  // namespace rh
