/*
 * Sends the player through the relay to whichever scene the button's `scene` field names.
 */
#include "selection/RelayButton.h"

#include "shell/Loading.h"

namespace rockhaul {

void RelayButton::Open() {
  Loading::Relay(engine(), scene);
}

void RelayButton::Describe(rh::ClassBuilder<RelayButton>& c) {
  c.field("scene", &RelayButton::scene).method("Open", &RelayButton::Open);
}

}  // namespace rockhaul
