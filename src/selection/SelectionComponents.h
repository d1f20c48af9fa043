#pragma once

namespace rockhaul {
// Level selection, the vehicle carousel, the truck shop and the relay button.
void RegisterSelectionComponents();
}  // namespace rockhaul
