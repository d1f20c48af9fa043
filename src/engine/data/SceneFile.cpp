/*
 * Builds a scene's objects from JSON text and registers a folder of such files as named scenes.
 * Text is parsed, its roots are built, and fields are bound last, because a field may refer to an
 * object further down. A Failure thrown at any of these stages becomes the caller's error string,
 * and the roots built so far are dropped.
 */
#include "engine/data/SceneFile.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneExpander.h"

namespace rh {

using scene_file::Failure;
using scene_file::Message;

namespace {

// The returned array is part of `doc`, so the document must outlive its use.
const JsonValue& CheckTopLevel(const JsonValue& doc, const std::string& file) {
  const JsonValue* objects = doc.Find("objects");
  if (!objects || !objects->is(JsonValue::Type::Array))
    throw Failure{Message(file, "", "", "expected an object with an \"objects\" array")};
  for (const JsonMember* m = doc.members; m != doc.members + doc.size; ++m)
    if (m->key != "objects")
      throw Failure{
          Message(file, "", "", "unknown key '" + std::string(m->key) + "' at the top level")};
  return *objects;
}

}  // namespace

bool SceneFiles::Build(const std::filesystem::path& file, Scene& scene, std::string& error) const {
  std::string text, why;
  if (!scene_file::ReadFile(file, text, why)) {
    error = Message(file.string(), "", "", "cannot read the file: " + why);
    return false;
  }
  return BuildFromText(text, file.string(), scene, error);
}

bool SceneFiles::BuildFromText(std::string_view text, const std::string& file, Scene& scene,
                               std::string& error) const {
  scene_file::Expander expander(scene, file, prefabDir);
  try {
    // Stays alive through BindFields, since the recorded bindings point at values inside it.
    JsonDocument doc = scene_file::Parse(text, file);
    expander.BuildRoots(CheckTopLevel(doc.root(), file));
    expander.BindFields();
    return true;
  } catch (const Failure& failure) {
    error = failure.message;
  }
  // Reached only after a Failure; success has already returned from the try block.
  expander.DiscardRoots();
  return false;
}

void SceneFiles::RegisterAll(Engine& engine) const {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(sceneDir, ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) {
    Log::Error("scene files: cannot list '" + sceneDir.string() + "': " + ec.message());
    return;
  }
  // Directory order is unspecified; sorting gives the same registration order on every run.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    // Read at load time, so an edited file takes effect on the next load.
    engine.AddScene(file.stem().string(), [loader = *this, file](Scene& scene, std::string& error) {
      // Works on a copy of the SceneFiles, so it does not depend on the registering object's
      // lifetime.
      return loader.Build(file, scene, error);
    });
  }
}

}  // namespace rh
