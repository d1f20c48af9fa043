/*
 * Builds the game around the engine: the constructor opens the store, registers the component
 * types and then the scene files, and Boot loads the startup scene and runs a first frame. Scenes
 * can only be loaded by Boot after the constructor has registered them.
 */
#include "game/Game.h"

#include <memory>

#include "engine/core/Paths.h"
#include "engine/data/SceneFile.h"
#include "engine/store/Store.h"
#include "game/GameRegistry.h"

namespace rockhaul {

namespace {

std::unique_ptr<rh::Store> OpenStore(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return std::make_unique<rh::Store>();
  return std::make_unique<rh::Store>(dataDir);
}

void RegisterComponentsOnce() {
  // A local static is initialised once per process, so a second Game does not register the types
  // again.
  static const bool registered = (RegisterAllComponents(), true);
  (void)registered;
}

}  // namespace

const std::filesystem::path& Game::AssetDir() {
#ifdef __EMSCRIPTEN__
  // The page preloads them at a path of its own; node reads the source tree as it is.
  static const std::filesystem::path dir = ROCKHAUL_SOURCE_ASSETS;
#else
  static const std::filesystem::path dir =
      rh::paths::FilesDir(ROCKHAUL_ASSETS_FROM_BIN, ROCKHAUL_BUILD_TREE, ROCKHAUL_SOURCE_ASSETS);
#endif
  return dir;
}

Game::Game(const GameSettings& settings) : engine_(OpenStore(settings.dataDir)) {
  RegisterComponentsOnce();
  const std::filesystem::path prefabs = AssetDir() / "prefabs";
  rh::SceneFiles{AssetDir() / "scenes", prefabs}.RegisterAll(engine_);
  for (const auto& dir : settings.sceneDirs) rh::SceneFiles{dir, prefabs}.RegisterAll(engine_);
}

bool Game::Boot() {
  // A failed load returns before booted_ is set or a frame is run.
  if (!engine_.LoadSceneNow(kStartupScene)) return false;
  booted_ = true;
  engine_.Frame(0.0);
  return true;
}

}  // namespace rockhaul
