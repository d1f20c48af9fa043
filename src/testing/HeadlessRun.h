#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rockhaul {

// A run without a window or sound device: a scenario file, a number of frames, or the random
// player. Exactly one of `script`, `frames` and `monkey` is set.
struct HeadlessOptions {
  std::string script;
  std::optional<int64_t> frames;
  std::optional<int64_t> monkey;
  uint64_t seed = 1;    // of the random player
  std::string dataDir;  // empty: a fresh temporary directory, removed at the end
  std::vector<std::string> scenes;
};

// Returns the exit status: 0 done, 1 an expectation failed or the game did not start, 2 a bad
// file or no temporary directory.
int RunHeadless(const HeadlessOptions& options);

}  // namespace rockhaul
