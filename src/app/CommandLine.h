#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testing/HeadlessRun.h"

namespace rockhaul {

// What the command line asked for.
struct CommandLine {
  bool headless = false;
  // The headless run; its frames, data and scene directories serve a windowed run too.
  HeadlessOptions run;
  std::string screenshot;
  std::string scene;
  std::string showAd;
  std::string quality;
  std::string clicks;
  std::vector<std::string> shots;
  std::optional<int64_t> closeAt;
  std::optional<int64_t> benchFrames;
  bool devOverlay = false;
  // The log lines on the terminal too, not only in the log file.
  bool verbose = false;
};

// Writes "rockhaul: MESSAGE" to standard error; the exit status of bad arguments, 2.
int Refuse(const std::string& message);

// The game in a window; a build without the desktop front end refuses.
int RunWindowed(const CommandLine& line);

}  // namespace rockhaul
