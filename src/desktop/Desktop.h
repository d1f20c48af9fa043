#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/DeveloperRun.h"

namespace rockhaul {

struct DesktopOptions {
  std::string program;            // names the default data and configuration directories
  std::filesystem::path dataDir;  // empty: the default data directory
  std::vector<std::filesystem::path> sceneDirs;
  // Developer options: load this scene straight after start-up; show an advertisement
  // ("interstitial" or "video") once the game is up; frames, clicks, pictures and timing.
  std::string scene;
  std::string showAd;
  DeveloperOptions developer;
  // "high" or "low" over the settings file's choice; empty: the file's.
  std::string quality;
  // Where the window's size and full-screen state live; empty: the default file.
  std::filesystem::path windowSettings;
  // Every log line on the terminal too; without it only the notices, and all in the log file.
  bool verbose = false;
};

// The face the UI is drawn in.
inline const std::filesystem::path kUiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The game in a window, on real time, until the window closes. Returns the exit status:
// 0 done, 1 the game did not start, 2 a bad developer option, 3 no window or GL context.
int RunDesktop(const DesktopOptions& options);

}  // namespace rockhaul
