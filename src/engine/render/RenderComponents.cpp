/*
 * Hands the render component types, from meshes and cameras to scenery, one after another to the
 * registry that Registry::Get returns.
 */
#include "engine/EngineComponents.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraOrbit.h"
#include "engine/render/CameraShake.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Scenery.h"

namespace rh {

void RegisterRenderComponents() {
  Registry& r = Registry::Get();
  r.Add<MeshRenderer>();
  r.Add<Camera>();
  r.Add<CameraOrbit>();
  r.Add<Scenery>();
  r.Add<CameraShake>();
}

}  // namespace rh
