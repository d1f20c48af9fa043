#pragma once
#include "engine/input/InputEvent.h"
#include "platform/vehicle/ButtonShortcuts.h"
#include "platform/vehicle/InputActions.h"
#include "platform/vehicle/ScreenKeys.h"
#include "platform/vehicle/VehicleInput.h"

namespace rh {
class Engine;
}  // namespace rh

namespace rockhaul::vehicle {

// A keyboard and a pad as a frame of the game reads them: each key and button means its action,
// presses the on-screen button of that action where one is shown, and otherwise drives; on the
// screens that are not driven they walk, press and leave the screen's buttons (ScreenKeys). The
// window's loop and a scenario's keys both go through here, so that a key means one thing.
class PlayerControls {
 public:
  // `keys` and `pad`: the vehicle input sources the two feed.
  PlayerControls(InputSource keys, InputSource pad) : keySource_(keys), padSource_(pad) {}

  void Apply(const rh::InputEvent& event) { actions_.Apply(event); }
  // Before the frame: queues the shown buttons that this frame's presses stand for into the
  // frame's input phase, and hands the vehicle what the keys and the pad hold besides.
  void BeforeFrame(rh::Engine& engine);
  // After the frame has read this frame's presses.
  void EndFrame() { actions_.EndFrame(); }
  // A mouse or finger was used: the focus frame goes.
  void PointerUsed() { screenKeys_.PointerUsed(); }
  const rh::UiFocus& focus() const { return screenKeys_.focus(); }

 private:
  InputSource keySource_, padSource_;
  InputActions actions_;
  ButtonShortcuts shortcuts_;
  ScreenKeys screenKeys_;
  InputState keysEased_;  // what the driving keys gave the vehicle last frame
};

}  // namespace rockhaul::vehicle
