#include "game/Game.h"

#include <memory>

#include "engine/data/SceneFile.h"
#include "engine/store/Store.h"
#include "game/GameRegistry.h"

namespace rockhaul {

namespace {

const std::filesystem::path kAssetDir = ROCKHAUL_ASSET_DIR;

std::unique_ptr<rh::Store> OpenStore(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return std::make_unique<rh::Store>();
  return std::make_unique<rh::Store>(dataDir);
}

void RegisterComponentsOnce() {
  static const bool registered = (RegisterAllComponents(), true);
  (void)registered;
}

}  // namespace

Game::Game(const GameSettings& settings) : engine_(OpenStore(settings.dataDir)) {
  RegisterComponentsOnce();
  const std::filesystem::path prefabs = kAssetDir / "prefabs";
  rh::SceneFiles{kAssetDir / "scenes", prefabs}.RegisterAll(engine_);
  for (const auto& dir : settings.sceneDirs) rh::SceneFiles{dir, prefabs}.RegisterAll(engine_);
}

bool Game::Boot() {
  if (!engine_.LoadSceneNow(kStartupScene)) return false;
  booted_ = true;
  engine_.Frame(0.0);
  return true;
}

}  // namespace rockhaul
