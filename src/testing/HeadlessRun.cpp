#include "testing/HeadlessRun.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "testing/HeadlessServices.h"
#include "testing/Monkey.h"
#include "testing/ScenarioExtensions.h"
#include "testing/ScenarioFrontEnd.h"
#include "testing/ScenarioParser.h"
#include "testing/ScenarioRunner.h"

namespace rockhaul {

namespace {

namespace fs = std::filesystem;

int Refuse(const std::string& message) {
  std::cerr << "rockhaul: " << message << std::endl;
  return 2;
}

// A fresh directory for a run's saved progress, removed with its contents at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "rockhaul-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

GameSettings Settings(const HeadlessOptions& o, const fs::path& dataDir) {
  GameSettings s;
  s.dataDir = dataDir;
  for (const std::string& dir : o.scenes) s.sceneDirs.emplace_back(dir);
  return s;
}

int RunScript(const HeadlessOptions& o, const fs::path& dataDir,
              const ScenarioFrontEndMaker& make) {
  // Real scenarios are a few kilobytes; 16 MB leaves room for long recorded replays.
  constexpr uint64_t kMaxScenarioBytes = 16ull * 1024 * 1024;
  std::string text, error;
  if (!rh::ReadRegularFile(o.script, kMaxScenarioBytes, text, error))
    return Refuse("cannot read the scenario file '" + o.script + "': " + error);
  ParsedScenario parsed = ParseScenario(text, o.script);
  if (!parsed.ok()) {
    std::cerr << parsed.error << std::endl;
    return 2;
  }
  ScenarioSettings settings;
  // Opening the saved progress may report (a damaged file moved aside) before the trace runs.
  int sink = rh::Log::AddSink(
      [&settings](std::string_view line) { settings.earlierLogs.emplace_back(line); });
  Game game(Settings(o, dataDir));
  rh::Log::RemoveSink(sink);
  std::unique_ptr<ScenarioFrontEnd> frontEnd;
  if (make) {
    int status = 0;
    frontEnd = make(game, status);
    if (!frontEnd) return status;
  }
  settings.frontEnd = frontEnd.get();
  ScenarioExtensions extensions;
  RegisterGameScenarioExtensions(extensions);
  settings.extensions = &extensions;
  int status = ScenarioRunner(game, o.script, settings).Run(parsed.commands);
  std::cout.flush();
  return status;
}

int RunFrames(const HeadlessOptions& o, const fs::path& dataDir) {
  // Nothing but errors is printed.
  int sink = rh::Log::AddSink([](std::string_view line) {
    if (line.rfind("error: ", 0) == 0) std::cerr << line << '\n';
  });
  int status = 0;
  {
    Game game(Settings(o, dataDir));
    HeadlessServices services(game.engine());
    if (!game.Boot()) {
      std::cerr << "rockhaul: the start-up scene '" << Game::kStartupScene << "' did not load"
                << std::endl;
      status = 1;
    } else {
      // A scene that does not load leaves the game where it was; a run that goes on would
      // report success for a game no player could play.
      for (int64_t i = 0; i < *o.frames && status == 0; ++i) {
        game.Frame(1.0 / 60.0);
        if (!game.engine().loadFailure().empty()) {
          std::cerr << "rockhaul: stopped at frame " << i << ": a scene did not load" << std::endl;
          status = 1;
        }
      }
    }
  }
  rh::Log::RemoveSink(sink);
  return status;
}

// Runs `run` on the data directory asked for, else on a fresh one removed at the end.
int OnDataDir(const HeadlessOptions& o, const std::function<int(const fs::path&)>& run) {
  std::optional<TempDir> temp;
  fs::path dataDir = o.dataDir;
  if (dataDir.empty()) {
    temp.emplace();
    if (temp->path().empty()) return Refuse("cannot create a temporary data directory");
    dataDir = temp->path();
  }
  rh::Log::SetEcho(false);
  return run(dataDir);
}

}  // namespace

int RunScenarioFile(const HeadlessOptions& o, const ScenarioFrontEndMaker& make) {
  return OnDataDir(o, [&](const fs::path& dataDir) { return RunScript(o, dataDir, make); });
}

int RunHeadless(const HeadlessOptions& o) {
  if (!o.script.empty()) return RunScenarioFile(o, nullptr);
  return OnDataDir(o, [&o](const fs::path& dataDir) {
    if (!o.monkey) return RunFrames(o, dataDir);
    Game game(Settings(o, dataDir));
    return RunMonkey(game, *o.monkey, o.seed, std::cout, std::cerr);
  });
}

}  // namespace rockhaul
