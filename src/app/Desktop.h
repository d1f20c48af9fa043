#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rockhaul {

struct DesktopOptions {
  std::filesystem::path dataDir;  // empty: the default data directory
  std::vector<std::filesystem::path> sceneDirs;
  // Developer options: load this scene straight after start-up; stop after this many frames,
  // saving the last one as a PNG when a screenshot file is given.
  std::string scene;
  std::optional<int64_t> frames;
  std::filesystem::path screenshot;
  std::string showAd;  // "interstitial" or "video": show one once the game is up
};

// The game in a window, on real time, until the window closes. Returns the exit status:
// 0 done, 1 the game did not start, 2 a bad developer option, 3 no window or GL context.
int RunDesktop(const DesktopOptions& options);

}  // namespace rockhaul
