#include "engine/render/MeshRenderer.h"

namespace rh {

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>& c) {
  c.field("shape", &MeshRenderer::shape)
      .field("size", &MeshRenderer::size)
      .field("colour", &MeshRenderer::colour)
      .field("castShadows", &MeshRenderer::castShadows);
}

void Camera::Describe(ClassBuilder<Camera>& c) {
  c.field("depth", &Camera::depth)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("background", &Camera::background);
}

}  // namespace rh
