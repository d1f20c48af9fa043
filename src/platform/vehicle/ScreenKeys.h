#pragma once
#include "engine/ui/UiFocus.h"
#include "platform/vehicle/InputActions.h"

namespace rh {
class Engine;
}  // namespace rh

namespace rockhaul::vehicle {

// Keys and a pad on the screens that are not being driven: the directions walk a focus between
// the buttons of the top-most layer, confirm presses the focused button (else the layer's main
// one), going back presses the layer's back button. All of it only in the top-most layer, so
// nothing under an open panel is pressed.
class ScreenKeys {
 public:
  // `driving`: a level is being driven (its pause button is shown and takes Esc); the directions
  // are the vehicle's then, going back is pausing, and confirm presses only a main button.
  void Apply(rh::Engine& engine, const InputActions& actions, bool driving);
  // A mouse or finger was used: the focus frame goes.
  void PointerUsed() { focus_.Hide(); }
  const rh::UiFocus& focus() const { return focus_; }

 private:
  rh::UiFocus focus_;
};

}  // namespace rockhaul::vehicle
