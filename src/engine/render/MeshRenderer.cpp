#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ModelLibrary.h"

namespace rh {

PrimitiveFit MeshRenderer::Fit() const {
  if (model.empty()) return FitPrimitive(shape, size);
  std::string key = ModelLibrary::Get().Key(model, phase);
  if (key.empty()) return FitPrimitive(shape, size);
  PrimitiveFit fit = FitPrimitive("box", size);
  fit.meshKey = std::move(key);
  return fit;
}

void MeshRenderer::Awake() {
  if (!model.empty() && !ModelLibrary::Get().Has(model))
    Log::Write("MeshRenderer of '" + gameObject().name() + "': no model named '" + model +
               "'; drawn as its shape");
}

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>& c) {
  c.field("shape", &MeshRenderer::shape)
      .field("size", &MeshRenderer::size)
      .field("colour", &MeshRenderer::colour)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("model", &MeshRenderer::model)
      .looksOnly()
      .field("phase", &MeshRenderer::phase)
      .looksOnly();
}

}  // namespace rh
