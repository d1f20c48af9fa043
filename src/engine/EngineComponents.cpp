/*
 * Runs the UI, audio, animation, render and physics registrations in turn.
 */
#include "engine/EngineComponents.h"

namespace rh {
void RegisterEngineComponents() {
  RegisterUiComponents();
  RegisterAudioComponents();
  RegisterAnimComponents();
  RegisterRenderComponents();
  RegisterPhysicsComponents();
}
}  // namespace rh
