#pragma once
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"

namespace rockhaul {

struct GameSettings {
  // Where saved progress lives; empty keeps it in memory only (tests).
  std::filesystem::path dataDir;
  // Scene directories registered after the game's own (a scene there replaces one of the
  // same name); their prefabs come from the game's prefab directory.
  std::vector<std::filesystem::path> sceneDirs;
};

// The game: the engine with saved progress, every component class and every scene file. The
// hosting code (the desktop loop, the headless runs) calls Boot once, then Frame.
class Game {
 public:
  static constexpr const char* kStartupScene = "Startup";

  explicit Game(const GameSettings& settings = {});

  // The scene and prefab files: installed beside the executable, or the source tree's for a
  // run inside the build tree.
  static const std::filesystem::path& AssetDir();

  rh::Engine& engine() { return engine_; }
  // Loads the start-up scene and runs the first frame; false when the scene does not load.
  bool Boot();
  bool booted() const { return booted_; }
  void Frame(double unscaledDelta) { engine_.Frame(unscaledDelta); }

 private:
  rh::Engine engine_;
  bool booted_ = false;
};

}  // namespace rockhaul
