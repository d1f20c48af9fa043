/*
 * Adds the component types of the selection screens, the level tile among them, to the registry
 * that Registry::Get returns.
 */
#include "selection/SelectionComponents.h"

#include "selection/LevelTile.h"
#include "selection/LorrySelection.h"
#include "selection/RelayButton.h"
#include "selection/SelectBus.h"
#include "selection/SelectLevel.h"

namespace rockhaul {

void RegisterSelectionComponents() {
  auto& r = rh::Registry::Get();
  r.Add<SelectLevel>();
  r.Add<SelectBus>();
  r.Add<LorrySelection>();
  r.Add<RelayButton>();
  r.Add<LevelTile>();
}

}  // namespace rockhaul
