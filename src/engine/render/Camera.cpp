/*
 * Picks the active camera by walking the whole scene on each call, and describes the camera's
 * fields for binding.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rh {

const Camera* Camera::Active(const Engine& engine) {
  const Camera* best = nullptr;
  engine.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      auto* cam = dynamic_cast<const Camera*>(c.get());
      // Strictly greater keeps the earlier camera on a tie: depths 0, 2, 2 give the second.
      if (cam && cam->enabled() && (!best || cam->depth > best->depth)) best = cam;
    }
  });
  return best;
}

void Camera::Describe(ClassBuilder<Camera>& c) {
  c.field("depth", &Camera::depth)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("background", &Camera::background);
}

}  // namespace rh
