#include "engine/EngineComponents.h"
#include "engine/reflect/Registry.h"
#include "engine/render/MeshRenderer.h"

namespace rh {

void RegisterRenderComponents() {
  Registry& r = Registry::Get();
  r.Add<MeshRenderer>("MeshRenderer");
  r.Add<Camera>("Camera");
}

}  // namespace rh
