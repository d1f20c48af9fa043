#include "engine/render/Camera.h"

namespace rh {

void Camera::Describe(ClassBuilder<Camera>& c) {
  c.field("depth", &Camera::depth)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("background", &Camera::background);
}

}  // namespace rh
