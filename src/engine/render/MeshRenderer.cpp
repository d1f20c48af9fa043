#include "engine/render/MeshRenderer.h"

namespace rh {

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>& c) {
  c.field("shape", &MeshRenderer::shape)
      .field("size", &MeshRenderer::size)
      .field("colour", &MeshRenderer::colour)
      .field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace rh
