#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace rh {

class Engine;
class Scene;

// Scene files: JSON descriptions of a scene's object tree (see docs/scene-files.md).
// Building fails with one message "FILE: OBJECT/PATH: Component.field: what is wrong" and
// leaves nothing half-built that the engine would make live.
struct SceneFiles {
  std::filesystem::path sceneDir;   // NAME.json per scene
  std::filesystem::path prefabDir;  // NAME.json per prefab

  // Builds scene file `file` into a scene that is not live yet.
  bool Build(const std::filesystem::path& file, Scene& scene, std::string& error) const;
  // The same from text; `file` only names it in messages.
  bool BuildFromText(std::string_view text, const std::string& file, Scene& scene,
                     std::string& error) const;
  // Registers every NAME.json of sceneDir with the engine as scene NAME.
  void RegisterAll(Engine& engine) const;
};

}  // namespace rh
