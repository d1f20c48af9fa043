#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/ModelBuilder.h"

namespace rh {

// The models a game registers by name, for MeshRenderers of shape "model". A model is built
// once, on the first draw that needs it, and shared by every object that shows it. A moving
// model (a walker's legs) has a number of poses, each built as a mesh of its own.
class ModelLibrary {
 public:
  // Adds the parts of the model at `phase` (0 up to 1, one cycle of its movement).
  using Builder = std::function<void(ModelBuilder& model, float phase)>;

  static ModelLibrary& Get();

  // A later registration of a name replaces the earlier.
  void Register(const std::string& name, Builder builder, int poses = 1);
  bool Has(std::string_view name) const;

  // The mesh key of the model's pose nearest `phase` (which wraps), empty for an unknown name.
  std::string Key(std::string_view name, float phase) const;
  // The mesh of a key from Key, fitted to the unit box; none for a key that names nothing.
  std::optional<MeshData> Build(std::string_view key) const;

 private:
  struct Entry {
    Builder builder;
    int poses = 1;
  };
  std::map<std::string, Entry, std::less<>> models_;
};

// The mesh to draw for `size` of a registered `model` at `phase`, fitted to that box; the
// primitive `shape` when the model is unnamed or not there.
PrimitiveFit FitModelOr(std::string_view model, float phase, std::string_view shape,
                        const glm::vec3& size);

}  // namespace rh
