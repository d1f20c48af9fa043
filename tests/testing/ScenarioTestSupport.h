#pragma once
// Runs scenario text in process against the test scenes, capturing the trace.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "testing/ScenarioParser.h"
#include "testing/ScenarioRunner.h"
#include "testing/StateHash.h"

namespace rockhaul::test {

struct ScenarioRun {
  int status = -1;
  std::string message;  // "test.scn:LINE: ..." of a run that did not hold
  std::string trace;
  std::string errors;
  int64_t frames = 0;  // frames the runner ran
  uint64_t hash = 0;   // StateHash at the end
};

struct RunOptions {
  double framesPerSecond = 60.0;
  const ScenarioExtensions* extensions = nullptr;
  // Looks at the game after the run, before it goes.
  std::function<void(Game&)> inspect;
};

inline ScenarioRun RunScenario(std::string_view text, const RunOptions& options = {}) {
  RegisterTestComponents();
  rh::Log::SetEcho(false);
  TestCounter::total = 0;
  ScenarioRun run;
  ParsedScenario parsed = ParseScenario(text, "test.scn");
  if (!parsed.ok()) {
    run.status = 2;
    run.message = parsed.error;
    return run;
  }
  GameSettings gameSettings;
  gameSettings.sceneDirs = {std::string(ROCKHAUL_TEST_DIR) + "/testing/scenes"};
  Game game(gameSettings);
  std::ostringstream trace, errors;
  ScenarioSettings settings;
  settings.framesPerSecond = options.framesPerSecond;
  settings.extensions = options.extensions;
  settings.trace = &trace;
  settings.errors = &errors;
  {
    ScenarioRunner runner(game, "test.scn", settings);
    run.status = runner.Run(parsed.commands);
    run.message = runner.message();
    run.frames = runner.framesRun();
  }
  run.trace = trace.str();
  run.errors = errors.str();
  run.hash = StateHash(game.engine());
  if (options.inspect) options.inspect(game);
  return run;
}

}  // namespace rockhaul::test
