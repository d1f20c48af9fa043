#include "missions/decor/AroowUpdownAnim.h"

#include "engine/tween/Tween.h"

namespace rockhaul {

void AroowUpdownAnim::Start() {
  Invoke("Moveup", 0.2);
}

void AroowUpdownAnim::Moveup() {
  MoveToHeight(21.0f);
  Invoke("Movedown", 1.2);
}

void AroowUpdownAnim::Movedown() {
  MoveToHeight(25.0f);
  Invoke("Moveup", 1.2);
}

// The tween's own 0.1 s delay is part of the rest between two moves.
void AroowUpdownAnim::MoveToHeight(float y) {
  rh::Tween::MoveTo(gameObject(), {.y = y, .delay = 0.1f, .isLocal = true, .easeType = "linear"});
}

void AroowUpdownAnim::Describe(rh::ClassBuilder<AroowUpdownAnim>& c) {
  c.method("Moveup", &AroowUpdownAnim::Moveup).method("Movedown", &AroowUpdownAnim::Movedown);
}

}  // namespace rockhaul
