#include "platform/vehicle/PlayerControls.h"

namespace rockhaul::vehicle {

void PlayerControls::BeforeFrame(rh::Engine& engine) {
  Keys keys = actions_.keys();
  Pad pad = actions_.pad();
  shortcuts_.Apply(engine, actions_, keys, pad);
  SetInput(keySource_, FromKeys(keys));
  SetInput(padSource_, FromPad(pad));
}

}  // namespace rockhaul::vehicle
