/*
 * Turns the fields of a mesh renderer into something drawable and checks the names among them. The
 * fit comes from the model library, with the shape as fallback; a model name that is not
 * registered is logged on waking but does not stop the drawing. The described fields carry a check
 * that uses the same surface lookup as the numbering, so the two cannot disagree.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ModelLibrary.h"

namespace rh {

PrimitiveFit MeshRenderer::Fit() const {
  return FitModelOr(model, phase, shape, size);
}

void MeshRenderer::Awake() {
  if (!model.empty() && !ModelLibrary::Get().Has(model))
    Log::Write("MeshRenderer of '" + gameObject().name() + "': no model named '" + model +
               "'; drawn as its shape");
}

int MeshRenderer::surfaceIndex() const {
  const auto* it = std::find(kSurfaces.begin(), kSurfaces.end(), surface);
  // The 1 added keeps 0 free for "no surface": "ground", first in the list, gives 1 and "water"
  // gives 6.
  return it == kSurfaces.end() ? 0 : static_cast<int>(it - kSurfaces.begin()) + 1;
}

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>& c) {
  c.field("shape", &MeshRenderer::shape)
      .field("size", &MeshRenderer::size)
      .field("colour", &MeshRenderer::colour)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("model", &MeshRenderer::model)
      .looksOnly()
      .field("phase", &MeshRenderer::phase)
      .looksOnly()
      .field("surface", &MeshRenderer::surface)
      .looksOnly()
      .requirement([](const MeshRenderer& m) {
        // A misspelt surface would quietly draw flat.
        if (m.surface.empty() || m.surfaceIndex() != 0) return std::string();
        std::string known;
        for (std::string_view s : kSurfaces) known += (known.empty() ? "" : ", ") + std::string(s);
        return "'" + m.surface + "': a surface is one of " + known + ", or \"\" for plain colour";
      });
}

}  // namespace rh
