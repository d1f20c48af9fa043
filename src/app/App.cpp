// The application: the desktop window, and the headless runs (a scenario, or a number of
// frames).
#include "app/App.h"

#include <stdlib.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/Desktop.h"
#include "app/DevOverlay.h"
#include "app/Game.h"
#include "app/HeadlessServices.h"
#include "app/Monkey.h"
#include "app/ScenarioExtensions.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"

namespace rockhaul {

namespace {

namespace fs = std::filesystem;

struct Options {
  bool headless = false;
  std::string script;
  std::optional<int64_t> frames;
  std::optional<int64_t> monkey;
  uint64_t seed = 1;
  std::string dataDir;
  std::vector<std::string> scenes;
  std::string screenshot;
  std::string scene;
  std::string showAd;
  std::string clicks;
  std::vector<std::string> shots;
  std::optional<int64_t> benchFrames;
  bool devOverlay = false;
};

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

GameSettings Settings(const Options& o, const fs::path& dataDir) {
  GameSettings s;
  s.dataDir = dataDir;
  for (const std::string& dir : o.scenes) s.sceneDirs.emplace_back(dir);
  return s;
}

int RunScript(const Options& o, const fs::path& dataDir) {
  std::error_code ec;
  std::ifstream in(o.script, std::ios::binary);
  if (!fs::is_regular_file(o.script, ec) || !in)
    return Refuse("cannot read the scenario file '" + o.script + "'");
  std::stringstream text;
  text << in.rdbuf();
  ParsedScenario parsed = ParseScenario(text.str(), o.script);
  if (!parsed.ok()) {
    std::cerr << parsed.error << std::endl;
    return 2;
  }
  Game game(Settings(o, dataDir));
  ScenarioExtensions extensions;
  RegisterGameScenarioExtensions(extensions);
  ScenarioSettings settings;
  settings.extensions = &extensions;
  int status = ScenarioRunner(game, o.script, settings).Run(parsed.commands);
  std::cout.flush();
  return status;
}

int RunFrames(const Options& o, const fs::path& dataDir) {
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
      for (int64_t i = 0; i < *o.frames; ++i) game.Frame(1.0 / 60.0);
    }
  }
  rh::Log::RemoveSink(sink);
  return status;
}

int RunHeadless(const Options& o) {
  std::optional<TempDir> temp;
  fs::path dataDir = o.dataDir;
  if (dataDir.empty()) {
    temp.emplace();
    if (temp->path().empty()) return Refuse("cannot create a temporary data directory");
    dataDir = temp->path();
  }
  rh::Log::SetEcho(false);
  if (o.monkey) {
    Game game(Settings(o, dataDir));
    return RunMonkey(game, *o.monkey, o.seed, std::cout, std::cerr);
  }
  return o.script.empty() ? RunFrames(o, dataDir) : RunScript(o, dataDir);
}

int RunWindowed(const Options& o) {
  if (!o.script.empty()) return Refuse("--script needs --headless");
  if (o.frames && *o.frames < 1) return Refuse("--frames needs a number of frames, 1 or more");
  if (!o.screenshot.empty() && !o.frames) return Refuse("--screenshot needs --frames N");
  DesktopOptions d;
  d.program = "rockhaul";
  d.dataDir = o.dataDir;
  for (const std::string& dir : o.scenes) d.sceneDirs.emplace_back(dir);
  d.scene = o.scene;
  d.frames = o.frames;
  d.screenshot = o.screenshot;
  d.showAd = o.showAd;
  std::string error;
  if (!ParseClicks(o.clicks, d.clicks, error)) return Refuse(error);
  for (const std::string& text : o.shots) {
    ScriptedShot shot;
    if (!ParseShot(text, shot, error)) return Refuse(error);
    d.shots.push_back(shot);
  }
  if ((!d.clicks.empty() || !d.shots.empty()) && !o.frames && !o.benchFrames)
    return Refuse("--clicks and --shot need --frames N");
  if (o.benchFrames && (*o.benchFrames < 1 || o.frames))
    return Refuse("--bench-frames needs a number of frames, 1 or more, and no --frames");
  d.benchFrames = o.benchFrames;
  DevOverlay::SetOpenAtStart(o.devOverlay);
  return RunDesktop(d);
}

}  // namespace

int RunApp(int argc, char** argv) {
  CLI::App app{"Rockhaul: drive and work construction and mining machines."};
  Options o;
  app.add_flag("--headless", o.headless, "Run without a window or sound device");
  auto* script = app.add_option("--script", o.script, "Run this scenario file (with --headless)");
  auto* frames = app.add_option("--frames", o.frames, "Boot and run N frames (with --headless)");
  script->excludes(frames);
  auto* monkey = app.add_option("--monkey", o.monkey,
                                "Play N frames at random, checking as it goes (with --headless)");
  app.add_option("--seed", o.seed, "Seed of the --monkey player (replays a run exactly)");
  monkey->excludes(script)->excludes(frames);
  app.add_option("--screenshot", o.screenshot, "Save the last of --frames N as a PNG (windowed)");
  app.add_option("--scene", o.scene, "Load this scene right after start-up (windowed)");
  app.add_option("--show-ad", o.showAd, "Show an advertisement card after start-up (windowed)")
      ->check(CLI::IsMember({"interstitial", "video"}));
  app.add_option("--clicks", o.clicks,
                 "Click at window points on given frames: \"x,y@frame;...\" (windowed)");
  app.add_option("--shot", o.shots, "Save frame F as a PNG: PATH@F; repeatable (windowed)");
  app.add_option("--bench-frames", o.benchFrames,
                 "Time N frames and print the median and 99th percentile (windowed)");
  app.add_flag("--dev-overlay", o.devOverlay,
               "Open the developer overlay (F1) at start (windowed)");
  app.add_option("--data-dir", o.dataDir, "Directory of the saved progress");
  app.add_option("--scenes", o.scenes, "Further scene directories (tests)")
      ->check(CLI::ExistingDirectory);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  if (o.monkey && !o.headless) return Refuse("--monkey needs --headless");
  if (!o.headless) return RunWindowed(o);
  if (o.script.empty() && !o.frames && !o.monkey)
    return Refuse("--headless needs --script FILE, --frames N or --monkey N");
  if (o.monkey && *o.monkey < 0) return Refuse("--monkey needs a number of frames, 0 or more");
  if (o.frames && *o.frames < 0) return Refuse("--frames needs a number of frames, 0 or more");
  return RunHeadless(o);
}

}  // namespace rockhaul
