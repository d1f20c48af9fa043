// The command line: picks the headless run or the windowed one.
#include "app/App.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "app/CommandLine.h"

namespace rockhaul {

int Refuse(const std::string& message) {
  std::cerr << "rockhaul: " << message << std::endl;
  return 2;
}

int RunApp(int argc, char** argv) {
  CLI::App app{"Rockhaul: drive and work construction and mining machines."};
  CommandLine o;
  app.add_flag("--headless", o.headless, "Run without a window or sound device");
  auto* script =
      app.add_option("--script", o.run.script, "Run this scenario file (with --headless)");
  auto* frames =
      app.add_option("--frames", o.run.frames, "Boot and run N frames (with --headless)");
  script->excludes(frames);
  auto* monkey = app.add_option("--monkey", o.run.monkey,
                                "Play N frames at random, checking as it goes (with --headless)");
  app.add_option("--seed", o.run.seed, "Seed of the --monkey player (replays a run exactly)");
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
  app.add_option("--data-dir", o.run.dataDir, "Directory of the saved progress");
  app.add_option("--scenes", o.run.scenes, "Further scene directories (tests)")
      ->check(CLI::ExistingDirectory);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  if (o.run.monkey && !o.headless) return Refuse("--monkey needs --headless");
  if (!o.headless) return RunWindowed(o);
  if (o.run.script.empty() && !o.run.frames && !o.run.monkey)
    return Refuse("--headless needs --script FILE, --frames N or --monkey N");
  if (o.run.monkey && *o.run.monkey < 0)
    return Refuse("--monkey needs a number of frames, 0 or more");
  if (o.run.frames && *o.run.frames < 0)
    return Refuse("--frames needs a number of frames, 0 or more");
  return RunHeadless(o.run);
}

}  // namespace rockhaul
