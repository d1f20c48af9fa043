// The developer overlay of a build without Dear ImGui: never open, takes no event, F1
// included, and draws nothing.
#include "desktop/DevOverlay.h"

#include "engine/core/Log.h"

namespace rockhaul {

void DevOverlay::SetOpenAtStart(bool open) {
  if (open) rh::Log::Write("developer overlay: not built in (no Dear ImGui at build time)");
}

DevOverlay::DevOverlay(rh::Engine& engine) : engine_(engine) {}
DevOverlay::~DevOverlay() = default;
bool DevOverlay::Consume(const SDL_Event&) {
  return false;
}
void DevOverlay::SetOpen(bool) {}
void DevOverlay::Draw() {}

}  // namespace rockhaul
