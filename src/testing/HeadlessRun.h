#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rockhaul {

class Game;
class ScenarioFrontEnd;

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

// Makes the front end a scenario plays on for `game`; null, with the exit status in `status`
// and the reason already told, when it cannot.
using ScenarioFrontEndMaker =
    std::function<std::unique_ptr<ScenarioFrontEnd>(Game& game, int& status)>;
// Plays the scenario file `options.script` as RunHeadless does, on the front end `make` gives
// (null: none, headless); the same exit statuses, or the one `make` gave.
int RunScenarioFile(const HeadlessOptions& options, const ScenarioFrontEndMaker& make);

}  // namespace rockhaul
