// The command line: picks the headless run or the windowed one.
#include "app/App.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "game/Game.h"

namespace rockhaul {

// Shared by RunApp and the RunWindowed variants, so that every refused argument prints in the same
// form and ends with the same status.
int Refuse(const std::string& message) {
  std::cerr << "rockhaul: " << message << std::endl;
  return 2;
}

namespace {

// A value that starts like an option is one the user forgot to give: `--data-dir --frames 5`
// must not make a directory named "--frames".
const CLI::Validator kNotAnOption(
    [](const std::string& value) {
      // CLI11 takes a non-empty return as the failure message. The second character decides:
      // "--frames" and "-x" are refused, while "-5", "-.5" and a lone "-" pass as values.
      return value.size() > 1 && value[0] == '-' && value[1] != '.' &&
                     !(value[1] >= '0' && value[1] <= '9')
                 ? "'" + value + "' is an option, not a value"
                 : std::string();
    },
    "", "not an option");

// CLI11 saturates numbers out of range and takes "1e23" for an integer; ours are whole
// numbers in the range of their type, or refused.
template <typename T>
class WholeNumber {
 public:
  // CLI11 keeps a reference to text_ and fills it during the parse, so the object must stay where
  // it is until then; a copy would not receive the text.
  WholeNumber(CLI::App& app, const std::string& name, const std::string& help)
      : name_(name), option_(app.add_option(name, text_, help)) {}
  CLI::Option* option() const { return option_; }
  // Converts the given text into `out`; false with a message when it is no such number.
  bool Into(std::optional<T>& out, T lo, std::string& error) const {
    // An option that was not given leaves `out` as it was and counts as success, so the caller can
    // still tell "absent" from 0.
    if (!option_->count()) return true;
    T value{};
    const char* end = text_.data() + text_.size();
    auto [ptr, ec] = std::from_chars(text_.data(), end, value);
    // from_chars must consume the whole text: "12x" stops at the x and "1e23" after the 1, so both
    // are refused. An empty text or one beyond the range of T sets ec, as does "-1" for an
    // unsigned T.
    if (ec != std::errc() || ptr != end || value < lo) {
      error = name_ + " needs a whole number from " + std::to_string(lo) + " to " +
              std::to_string(std::numeric_limits<T>::max()) + ", not '" + text_ + "'";
      return false;
    }
    out = value;
    return true;
  }

 private:
  std::string name_;
  std::string text_;
  CLI::Option* option_;
};

}  // namespace

// Works in stages: declare the options, parse, convert the whole numbers, look for the game's
// files, then check which options go together before handing over to the windowed or the headless
// run.
int RunApp(int argc, char** argv) {
  CLI::App app{"Rockhaul: drive and work construction and mining machines."};
  CommandLine o;
  // The player's options first; the developer's and the tests' each under a heading of its own.
  app.set_version_flag("--version", "rockhaul " ROCKHAUL_VERSION);
  app.add_flag("--verbose", o.verbose, "Also write the game's log to the terminal (windowed)");
  app.add_option("--data-dir", o.run.dataDir, "Directory of the saved progress")
      ->check(kNotAnOption);

  const std::string developer = "Developer options (windowed)";
  app.add_option("--scene", o.scene, "Load this scene right after start-up")
      ->check(kNotAnOption)
      ->group(developer);
  app.add_option("--show-ad", o.showAd, "Show an advertisement card after start-up")
      ->check(CLI::IsMember({"interstitial", "video"}))
      ->group(developer);
  app.add_option("--quality", o.quality, "Draw at this quality, not the settings file's")
      ->check(CLI::IsMember({"high", "low"}))
      ->group(developer);
  app.add_flag("--dev-overlay", o.devOverlay, "Open the developer overlay (F1) at start")
      ->group(developer);
  app.add_option("--screenshot", o.screenshot, "Save the last of --frames N as a PNG")
      ->check(kNotAnOption)
      ->group(developer);
  app.add_option("--clicks", o.clicks, "Click at window points on given frames: \"x,y@frame;...\"")
      ->check(kNotAnOption)
      ->group(developer);
  app.add_option("--shot", o.shots, "Save frame F as a PNG: PATH@F; repeatable")
      ->check(kNotAnOption)
      ->group(developer);
  WholeNumber<int64_t> closeAt(app, "--close-at",
                               "At frame F, what the window's close button sends (with --frames)");
  closeAt.option()->group(developer);
  WholeNumber<int64_t> benchFrames(app, "--bench-frames",
                                   "Time N frames and print the median and 99th percentile");
  benchFrames.option()->group(developer);

  const std::string tests = "Test options";
  app.add_flag("--headless", o.headless, "Run without a window or sound device")->group(tests);
  auto* script =
      app.add_option("--script", o.run.script,
                     "Run this scenario file (in the window, or with --headless without one)")
          ->check(kNotAnOption)
          ->group(tests);
  WholeNumber<int64_t> frames(app, "--frames",
                              "Boot and run N frames (with --headless; windowed: then stop)");
  frames.option()->group(tests);
  // An exclusion works both ways in CLI11, whichever option comes first. With the one on --monkey
  // below, at most one of --script, --frames and --monkey gets past the parse.
  script->excludes(frames.option());
  WholeNumber<int64_t> monkey(app, "--monkey",
                              "Play N frames at random, checking as it goes (with --headless)");
  WholeNumber<uint64_t> seed(app, "--seed", "Seed of the --monkey player (replays a run exactly)");
  monkey.option()->excludes(script)->excludes(frames.option())->group(tests);
  seed.option()->group(tests);
  app.add_option("--scenes", o.run.scenes, "Further scene directories")
      ->check(kNotAnOption)
      ->check(CLI::ExistingDirectory)
      ->group(tests);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    // Prints the help or version text and gives status 0.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // exit() is called for its message alone; its return value is CLI11's own error code, while
    // bad arguments must end with 2.
    app.exit(e);
    return 2;
  }
  std::string error;
  std::optional<uint64_t> seedValue;
  // The chain stops at the first number that fails, so `error` names that option. The lower bound
  // of 0 lets "--frames 0" through here; RunWindowed is stricter.
  if (!frames.Into(o.run.frames, 0, error) || !monkey.Into(o.run.monkey, 0, error) ||
      !benchFrames.Into(o.benchFrames, 0, error) || !seed.Into(seedValue, 0, error) ||
      !closeAt.Into(o.closeAt, 0, error))
    return Refuse(error);
  // Without --seed the default in the run's options stands.
  if (seedValue) o.run.seed = *seedValue;
  // Checked after the parse, so --help and mistyped options are answered even where the assets are
  // absent. With the error_code overload a path that cannot be examined counts as missing instead
  // of throwing.
  if (std::error_code ec; !std::filesystem::is_directory(Game::AssetDir() / "scenes", ec)) {
    std::cerr << "rockhaul: the game's files are missing: no scenes in "
              << Game::AssetDir().string() << std::endl;
    return 1;
  }
  if (o.run.monkey && !o.headless) return Refuse("--monkey needs --headless");
  // Everything below concerns headless runs only.
  if (!o.headless) return RunWindowed(o);
  // A headless run draws nothing and has no window to click: these would be quietly dropped.
  for (const char* windowed : {"--screenshot", "--shot", "--clicks", "--scene", "--show-ad",
                               "--dev-overlay", "--bench-frames", "--close-at"})
    if (app.count(windowed))
      return Refuse(std::string(windowed) + " needs a window; a headless run draws nothing");
  // These test whether a number was given, not its value: "--frames 0" is enough to satisfy this
  // check.
  if (o.run.script.empty() && !o.run.frames && !o.run.monkey)
    return Refuse("--headless needs --script FILE, --frames N or --monkey N");
  return RunHeadless(o.run);
}

}  // namespace rockhaul
