/*
 * Switches the linked panel off when its registered method is called; nothing here switches it on
 * again.
 */
#include "play/Help2.h"

#include "engine/core/GameObject.h"

namespace rockhaul {

void Help2::help2btn() {
  help2->SetActive(false);
}

void Help2::Describe(rh::ClassBuilder<Help2>& c) {
  c.field("help2", &Help2::help2).required().method("help2btn", &Help2::help2btn);
}

}  // namespace rockhaul
