/*
 * Feeds the held keys and the pad to the vehicle as two input sources, once the shown buttons and
 * the screens have had their turn.
 */
#include "platform/vehicle/PlayerControls.h"

#include "engine/core/Engine.h"

namespace rockhaul::vehicle {

void PlayerControls::BeforeFrame(rh::Engine& engine) {
  Keys keys = actions_.keys();
  Pad pad = actions_.pad();
  shortcuts_.Apply(engine, actions_, keys, pad);
  screenKeys_.Apply(engine, actions_, shortcuts_.Showed(Action::kPause));
  auto dt = static_cast<float>(engine.time().unscaledDeltaTime());
  // Eased from last frame's result, in unscaled time.
  keysEased_ = EaseKeys(keysEased_, FromKeys(keys), dt);
  SetInput(keySource_, keysEased_);
  SetInput(padSource_, FromPad(pad));
}

}  // namespace rockhaul::vehicle
