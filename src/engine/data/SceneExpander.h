#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/JsonReader.h"

namespace rh {

class Component;
class GameObject;
class Scene;
struct FieldInfo;

namespace scene_file {

// Bad content found while building; carries the one message the build fails with.
struct Failure {
  std::string message;
};

// "FILE: OBJECT/PATH: Component.field: what", leaving out the empty parts.
std::string Message(const std::string& file, const std::string& path, const std::string& where,
                    const std::string& what);
// The largest scene or prefab file read; the biggest real one is a few hundred kilobytes.
inline constexpr uint64_t kMaxFileBytes = 64ull * 1024 * 1024;
// The most objects one scene file may build, prefabs expanded; the biggest real scene has
// about 3,000. A few nested prefabs of many copies each would otherwise fill the memory.
inline constexpr size_t kMaxObjects = 100000;
// Reads a whole scene or prefab file; false with `error` when it cannot be read or is no
// regular file of at most kMaxFileBytes.
bool ReadFile(const std::filesystem::path& file, std::string& out, std::string& error);
// Reads JSON text; malformed text fails with the reader's line and column.
JsonDocument Parse(std::string_view text, const std::string& file);

// The ids of one file's text: the scene's, or one prefab instance's. An id that names a
// prefab instance also leads into that instance's ids ("instanceId/innerId").
struct Scope {
  struct Entry {
    GameObject* object = nullptr;
    Scope* inner = nullptr;
  };
  std::unordered_map<std::string, Entry> ids;
  // The object for "id" or "id/innerId/...", or null.
  GameObject* Resolve(std::string_view path) const;
};

// Turns object descriptions into a tree of objects (pass 1, expanding prefabs), then binds
// every recorded field (pass 2), so references may point anywhere in the file.
class Expander {
 public:
  Expander(Scene& scene, std::string file, std::filesystem::path prefabDir);

  void BuildRoots(const JsonValue& objects);
  void BindFields();
  // Drops every root this build created (after a failure).
  void DiscardRoots();

 private:
  // One description that applies to an object: the scene's own, or a prefab's root under it.
  struct Layer {
    const JsonValue* desc;
    Scope* scope;
    const std::string* file;
  };
  struct Binding {
    Component* component;
    const FieldInfo* field;
    const JsonValue* value;
    Scope* scope;
    const std::string* file;
  };
  struct Prefab {
    std::string file;
    JsonDocument doc;
  };
  // Where a description sits, for messages about an object that does not exist yet.
  struct Slot {
    GameObject* parent;
    const char* list;  // "objects" or "children"
    size_t index;
    // The object's path-to-be: its name from the layers when they give one, else the slot.
    std::string Path(const std::vector<Layer>& layers) const;
  };

  void BuildObject(const JsonValue& desc, Scope& scope, const std::string& file, const Slot& slot);
  // Base first: the deepest prefab's root, then each instance that wraps it.
  std::vector<Layer> CollectLayers(const Layer& top, const Slot& slot);
  const Prefab& LoadPrefab(const std::string& name, const Layer& from, const std::string& path);
  void CheckKeys(const Layer& layer, const Slot& slot, const std::vector<Layer>& layers) const;
  void ApplyLayer(GameObject& object, const Layer& layer, Scope* inner);
  void AddComponents(GameObject& object, const Layer& layer);
  void AddComponent(GameObject& object, const JsonValue& entry, const Layer& layer);
  void BuildChildren(GameObject& object, const Layer& layer);
  void ApplyOverrides(GameObject& object, const Layer& layer, const Scope& inner);
  void ApplyOverride(GameObject& object, const JsonValue& entry, const Layer& layer,
                     const Scope& inner);
  void Record(Component& component, std::string_view field, const JsonValue& value,
              const Layer& layer);

  Scene& scene_;
  std::string file_;
  std::filesystem::path prefabDir_;
  Scope sceneScope_;
  std::vector<std::unique_ptr<Scope>> instanceScopes_;
  std::map<std::string, Prefab> prefabs_;
  std::vector<std::string> prefabStack_;  // prefabs being expanded, outermost first
  std::vector<Binding> bindings_;
  std::vector<Component*> components_;  // in build order, for the checks after binding
  std::vector<GameObject*> roots_;
  size_t objects_ = 0;  // built so far
};

}  // namespace scene_file
}  // namespace rh
