// The windowed run of a build with the desktop front end.
#include "app/CommandLine.h"
#include "desktop/Desktop.h"
#include "desktop/DevOverlay.h"
#include "desktop/ScenarioWindow.h"

namespace rockhaul {

namespace {

// A scenario in a window: its own frames, clicks and pictures, so the developer's are refused.
int RunScript(const CommandLine& o) {
  const bool developerOptions = !o.screenshot.empty() || !o.scene.empty() || !o.showAd.empty() ||
                                !o.clicks.empty() || !o.shots.empty() || o.benchFrames ||
                                o.devOverlay;
  if (developerOptions)
    return Refuse(
        "--script plays the scenario's own frames, clicks and screenshots; it takes no "
        "--screenshot, --shot, --clicks, --scene, --show-ad, --bench-frames or --dev-overlay");
  return RunScenarioInWindow(o.run);
}

}  // namespace

// A script takes over the whole run. Otherwise the options are checked and copied into
// DesktopOptions, and the first bad one returns before a window is opened.
int RunWindowed(const CommandLine& o) {
  if (!o.run.script.empty()) return RunScript(o);
  // RunApp accepts 0, which is refused here for a windowed run.
  if (o.run.frames && *o.run.frames < 1)
    return Refuse("--frames needs a number of frames, 1 or more");
  if (!o.screenshot.empty() && !o.run.frames) return Refuse("--screenshot needs --frames N");
  DesktopOptions d;
  d.program = "rockhaul";
  d.dataDir = o.run.dataDir;
  for (const std::string& dir : o.run.scenes) d.sceneDirs.emplace_back(dir);
  d.scene = o.scene;
  d.showAd = o.showAd;
  d.quality = o.quality;
  d.verbose = o.verbose;
  DeveloperOptions& dev = d.developer;
  dev.frames = o.run.frames;
  dev.screenshot = o.screenshot;
  std::string error;
  if (!ParseClicks(o.clicks, dev.clicks, error)) return Refuse(error);
  for (const std::string& text : o.shots) {
    ScriptedShot shot;
    if (!ParseShot(text, shot, error)) return Refuse(error);
    dev.shots.push_back(shot);
  }
  // Clicks, shots and the close request are tied to frame numbers, so they need a run of known
  // length; --bench-frames provides one as well as --frames does.
  if ((!dev.clicks.empty() || !dev.shots.empty() || o.closeAt) && !o.run.frames && !o.benchFrames)
    return Refuse("--clicks, --shot and --close-at need --frames N");
  dev.closeAt = o.closeAt;
  // The two lengths exclude each other, since each would set where the run stops.
  if (o.benchFrames && (*o.benchFrames < 1 || o.run.frames))
    return Refuse("--bench-frames needs a number of frames, 1 or more, and no --frames");
  dev.benchFrames = o.benchFrames;
  // This goes through a static of the overlay, not through `d`, so it has to be set before
  // RunDesktop starts.
  DevOverlay::SetOpenAtStart(o.devOverlay);
  return RunDesktop(d);
}

}  // namespace rockhaul
