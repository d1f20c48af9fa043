/*
 * Adds the canvas, text, image, slider and button component types to the registry that
 * Registry::Get returns.
 */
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
  r.Add<Canvas>();
  r.Add<Text>();
  r.Add<Image>();
  r.Add<Slider>();
  r.Add<Button>();
}

}  // namespace rh
