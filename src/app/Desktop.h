#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rockhaul {

// A developer's scripted click: at the start of frame `frame`, a left click at (x, y) in
// window units.
struct ScriptedClick {
  int x = 0, y = 0;
  int64_t frame = 0;
  bool operator==(const ScriptedClick&) const = default;
};
// Reads "x,y@frame;x,y@frame;..." (spaces allowed around the parts); false with the reason
// for text that is not that.
bool ParseClicks(const std::string& text, std::vector<ScriptedClick>& out, std::string& error);

// A screenshot to save at the end of a given frame: "PATH@FRAME".
struct ScriptedShot {
  std::filesystem::path file;
  int64_t frame = 0;
};
bool ParseShot(const std::string& text, ScriptedShot& out, std::string& error);

struct DesktopOptions {
  std::string program;            // names the default data and configuration directories
  std::filesystem::path dataDir;  // empty: the default data directory
  std::vector<std::filesystem::path> sceneDirs;
  // Developer options: load this scene straight after start-up; stop after this many frames,
  // saving the last one as a PNG when a screenshot file is given.
  std::string scene;
  std::optional<int64_t> frames;
  std::filesystem::path screenshot;
  std::string showAd;  // "interstitial" or "video": show one once the game is up
  std::vector<ScriptedClick> clicks;
  std::vector<ScriptedShot> shots;
  // Times this many frames at a steady step and prints the median and 99th percentile.
  std::optional<int64_t> benchFrames;
  // Where the window's size and full-screen state live; empty: the default file. Runs of a
  // fixed number of frames neither read nor write it, so they always see 1280 x 720.
  std::filesystem::path windowSettings;
};

// The game in a window, on real time, until the window closes. Returns the exit status:
// 0 done, 1 the game did not start, 2 a bad developer option, 3 no window or GL context.
int RunDesktop(const DesktopOptions& options);

}  // namespace rockhaul
