#include "desktop/Desktop.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "desktop/AdCard.h"
#include "desktop/DesktopAudio.h"
#include "desktop/DesktopDisplay.h"
#include "desktop/ErrorScreen.h"
#include "desktop/FramePacer.h"
#include "desktop/InstanceLock.h"
#include "desktop/PlaySession.h"
#include "desktop/QuitButton.h"
#include "desktop/WindowPlacement.h"
#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "engine/core/Paths.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"
#include "engine/store/Store.h"
#include "game/Game.h"
#include "platform/ads/AdServices.h"
#include "platform/vehicle/VehicleInput.h"

namespace rockhaul {

namespace {

// A long stall (a dragged window, a breakpoint) must not arrive as one huge step.
constexpr double kMaxFrameTime = 0.1;
constexpr double kFixedFrameTime = 1.0 / 60.0;
// Exit status when there is no window or GL context to be had (no display, no driver).
constexpr int kNoDisplay = 3;
// Exit status when another desktop run already plays on the same data directory.
constexpr int kAlreadyRunning = 4;
// The log file moves aside past this size, so that a long-lived install keeps two at most.
constexpr uintmax_t kLogFileLimit = 1024 * 1024;

int Fail(const std::string& message, int status) {
  std::cerr << "rockhaul: " << message << std::endl;
  return status;
}

// The log file in the state directory; none without one (no home), and a notice when it cannot
// be written.
std::unique_ptr<rh::LogFile> OpenLog(const DesktopOptions& o) {
  const std::filesystem::path dir = rh::paths::StateDir(o.program);
  if (dir.empty()) return nullptr;
  std::string error;
  auto log = rh::LogFile::Open(dir / (o.program + ".log"), kLogFileLimit, error);
  if (!log) rh::Log::Notice("log: " + error);
  return log;
}

std::filesystem::path DataDir(const DesktopOptions& o) {
  return o.dataDir.empty() ? rh::Store::DefaultDataDir(o.program) : o.dataDir;
}

GameSettings Settings(const DesktopOptions& o) {
  GameSettings settings;
  settings.dataDir = DataDir(o);
  settings.sceneDirs = o.sceneDirs;
  return settings;
}

// The start-up scene hands over to the next one by itself, after a moment; a developer's scene
// is loaded once it has, so that the start-up's own load cannot replace it.
bool LeaveStartup(Game& game) {
  constexpr int kMaxFrames = 600;
  for (int i = 0; i < kMaxFrames; ++i) {
    if (game.engine().activeSceneName() != Game::kStartupScene) return true;
    game.Frame(kFixedFrameTime);
  }
  return false;
}

// What a desktop run holds, in the order it is set up; it comes down in reverse.
struct Session {
  Session(const DesktopOptions& o, rh::gl::Window& w, rh::gl::Renderer& r)
      : play(Settings(o), w, r),
        window(w),
        renderer(r),
        game(play.game),
        engine(play.engine),
        pointers(play.pointers),
        developer(o.developer, window, renderer, engine) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  PlaySession play;
  rh::gl::Window& window;
  rh::gl::Renderer& renderer;
  Game& game;
  rh::Engine& engine;
  rh::UiPointers& pointers;
  // Only once the main thread's SDL set-up is done (the window, the overlay's hints): SDL's
  // hints and subsystem counts take no lock, and the audio thread reads and adds to them.
  DesktopAudio audio;
  DeveloperRun developer;
};

// Boots the game and carries out the developer's start-up options; 0, or the exit status.
int Start(Session& s, const DesktopOptions& o) {
  if (!s.game.Boot())
    return Fail(std::string("the start-up scene '") + Game::kStartupScene + "' did not load", 1);
  if (!o.scene.empty()) {
    if (!LeaveStartup(s.game)) return Fail("the start-up scene did not hand over", 1);
    if (!s.engine.LoadSceneNow(o.scene)) return Fail("the scene '" + o.scene + "' did not load", 2);
  }
  if (!o.showAd.empty())
    if (auto& show = ads::Get().onShow) show(o.showAd, "developer");
  return 0;
}

// The error screen until the window closes, Esc is pressed or the developer run is over; 1.
int ShowError(Session& s, const std::string& message, int64_t frame) {
  Fail(message, 1);
  s.engine.SetRenderHook(nullptr);
  const std::vector<rh::gl::OverlayItem> screen = ErrorScreenDrawing(message);
  bool quit = false;
  auto onInput = [&quit](const rh::InputEvent& e) {
    if (const auto* key = std::get_if<rh::KeyEvent>(&e))
      quit = quit || (key->key == rh::Key::kEscape && key->down);
  };
  for (++frame; !quit && !s.developer.Over(frame); ++frame) {
    s.developer.BeginFrame(frame);
    if (!s.window.PollEvents(s.pointers.mouse(), onInput)) break;
    glm::ivec2 size = s.window.drawableSize();
    s.renderer.Draw(s.engine, size.x, size.y, nullptr);  // clears the margins of the canvas
    s.renderer.DrawOverlay(screen, size.x, size.y);
    std::string error;
    if (!s.developer.EndFrame(frame, error)) return Fail(error, 1);
    s.window.Present();
  }
  return 1;
}

// Frames until the window closes or the developer run is over; 0, or the exit status.
int Loop(Session& s, bool steady, DesktopDisplay& display) {
  double last = rh::gl::Window::Now();
  bool quit = false;
  KeyHints hints(display);
  // A run of a number of frames steps as fast as it can; only a player's run waits for the
  // display.
  FramePacer pacer(s.window.refreshRate());
  for (int64_t frame = 0; !quit && !s.developer.Over(frame); ++frame) {
    s.developer.BeginFrame(frame);
    if (!s.play.Input()) break;
    s.audio.Poll();
    double now = rh::gl::Window::Now();
    display.Frame(now - last);
    double delta = steady ? kFixedFrameTime : std::clamp(now - last, 0.0, kMaxFrameTime);
    last = now;
    s.game.Frame(delta);
    // Without the scene the game cannot go on; staying on the last screen would hang.
    if (!s.engine.loadFailure().empty()) return ShowError(s, s.engine.loadFailure(), frame);
    QuitButton::AddToMenu(s.engine, [&quit] { quit = true; });
    if (s.pointers.fingersDown() > 0) hints.TouchUsed();
    hints.Frame(s.engine, delta);
    s.play.controls.EndFrame();
    std::string error;
    if (!s.developer.EndFrame(frame, error)) return Fail(error, 1);
    s.window.Present();
    s.developer.Presented(frame);
    if (!steady) FramePacer::Sleep(pacer.DelayAfterPresent(rh::gl::Window::Now()));
  }
  return 0;
}

void ShutDown(Session& s, WindowPlacement& placement) {
  s.engine.SetRenderHook(nullptr);
  vehicle::SetInput(vehicle::InputSource::kGamepad, {});
  s.developer.Report();
  placement.Save(s.window);
}

}  // namespace

int RunDesktop(const DesktopOptions& o) {
  // Two runs writing one progress file would each undo the other's progress.
  InstanceLock lock;
  const std::filesystem::path dataDir = DataDir(o);
  if (lock.Acquire(dataDir) == InstanceLock::Result::kTaken)
    return Fail("another Rockhaul is running on " + dataDir.string(), kAlreadyRunning);
  rh::Log::SetEcho(o.verbose ? rh::Log::Echo::kAll : rh::Log::Echo::kNotices);
  const std::unique_ptr<rh::LogFile> log = OpenLog(o);
  const bool steady = o.developer.steady();
  WindowPlacement placement(o.program, o.windowSettings, !steady);
  std::string error;
  auto window = rh::gl::Window::Open({.title = "Rockhaul",
                                      .width = placement.settings().width,
                                      .height = placement.settings().height,
                                      .vsync = !steady,
                                      .fullScreen = placement.settings().fullScreen},
                                     error);
  if (!window) return Fail(error, kNoDisplay);
  auto renderer = rh::gl::Renderer::Create(kUiFont, error);
  if (!renderer) return Fail(error, 1);
  AdCard::Kind developerAd{};
  if (!o.showAd.empty() && !ParseAdKind(o.showAd, developerAd))
    return Fail("--show-ad takes interstitial or video, not '" + o.showAd + "'", 2);

  // A developer run draws at the quality it names (high by default) and never changes it, so
  // its pictures do not depend on how busy the machine is.
  using Quality = rh::gl::WindowSettings::Quality;
  Quality quality = o.quality == "low"    ? Quality::kLow
                    : o.quality == "high" ? Quality::kHigh
                    : steady              ? Quality::kHigh
                                          : placement.settings().quality;
  renderer->SetQuality(quality == Quality::kLow ? rh::gl::Renderer::Quality::kLow
                                                : rh::gl::Renderer::Quality::kHigh);
  DesktopDisplay display(placement, *window, *renderer, !steady, quality == Quality::kAutomatic);

  Session session(o, *window, *renderer);
  if (int status = Start(session, o)) return status;
  if (int status = Loop(session, steady, display)) return status;
  ShutDown(session, placement);
  return 0;
}

}  // namespace rockhaul
