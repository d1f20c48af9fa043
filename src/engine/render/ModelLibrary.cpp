/*
 * Keeps one shared table of model builders and turns names into mesh keys and back. A key holds
 * the prefix, the name and a pose number; building takes that text apart and runs the builder for
 * the pose, making a new mesh on each call. An empty key marks an unknown model, on which the fit
 * falls back to a primitive.
 */
#include "engine/render/ModelLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rh {
namespace {
constexpr std::string_view kPrefix = "model:";
}

ModelLibrary& ModelLibrary::Get() {
  static ModelLibrary library;
  return library;
}

void ModelLibrary::Register(const std::string& name, Builder builder, int poses) {
  models_[name] = {std::move(builder), std::max(poses, 1)};
}

bool ModelLibrary::Has(std::string_view name) const {
  return models_.find(name) != models_.end();
}

std::string ModelLibrary::Key(std::string_view name, float phase) const {
  auto it = models_.find(name);
  if (it == models_.end()) return {};
  const int poses = it->second.poses;
  const float wrapped = std::isfinite(phase) ? phase - std::floor(phase) : 0.0f;
  // Rounding can reach `poses` itself, which is pose 0 again: with 4 poses, phase 0.9 gives 3.6,
  // then 4, then 0. Phase -0.25 wraps to 0.75 and gives 3.
  const int pose = static_cast<int>(std::lround(wrapped * static_cast<float>(poses))) % poses;
  return std::string(kPrefix) + std::string(name) + "#" + std::to_string(pose);
}

std::optional<MeshData> ModelLibrary::Build(std::string_view key) const {
  if (key.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  key.remove_prefix(kPrefix.size());
  // Searching from the end lets a name contain '#' itself.
  const size_t hash = key.rfind('#');
  if (hash == std::string_view::npos) return std::nullopt;
  auto it = models_.find(key.substr(0, hash));
  if (it == models_.end()) return std::nullopt;
  const int pose = std::atoi(std::string(key.substr(hash + 1)).c_str());
  ModelBuilder model;
  it->second.builder(model, static_cast<float>(pose) / static_cast<float>(it->second.poses));
  return model.Build();
}

PrimitiveFit FitModelOr(std::string_view model, float phase, std::string_view shape,
                        const glm::vec3& size) {
  if (model.empty()) return FitPrimitive(shape, size);
  std::string key = ModelLibrary::Get().Key(model, phase);
  if (key.empty()) return FitPrimitive(shape, size);
  // Built models fill the same unit box as the box primitive, so its scaling fits them and only
  // the key changes.
  PrimitiveFit fit = FitPrimitive("box", size);
  fit.meshKey = std::move(key);
  return fit;
}

}  // namespace rh
