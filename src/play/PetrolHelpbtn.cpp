/*
 * Switches the linked panel's object off when its registered method is called; the panel then
 * stays off until other code activates it.
 */
#include "play/PetrolHelpbtn.h"

#include "engine/core/GameObject.h"

namespace rockhaul {

void PetrolHelpbtn::Petrol() {
  petrolHelp->SetActive(false);
}

void PetrolHelpbtn::Describe(rh::ClassBuilder<PetrolHelpbtn>& c) {
  c.field("petrolHelp", &PetrolHelpbtn::petrolHelp)
      .required()
      .method("Petrol", &PetrolHelpbtn::Petrol);
}

}  // namespace rockhaul
