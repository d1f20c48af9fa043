#include "desktop/Desktop.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "desktop/AdCard.h"
#include "desktop/DesktopAudio.h"
#include "desktop/DesktopServices.h"
#include "desktop/DevOverlay.h"
#include "desktop/ErrorScreen.h"
#include "desktop/FocusFrame.h"
#include "desktop/InstanceLock.h"
#include "desktop/MouseRouting.h"
#include "desktop/SaveNotice.h"
#include "desktop/WindowPlacement.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"
#include "engine/store/Store.h"
#include "engine/ui/UiPointers.h"
#include "game/Game.h"
#include "platform/ads/AdServices.h"
#include "platform/vehicle/PlayerControls.h"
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

int Fail(const std::string& message, int status) {
  std::cerr << "rockhaul: " << message << std::endl;
  return status;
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
      : window(w),
        renderer(r),
        game(Settings(o)),
        engine(game.engine()),
        services(engine, card),
        pointers(engine),
        overlay(engine),
        routing(w, card, pointers, overlay),
        developer(o.developer, window, renderer, engine) {
    engine.SetRenderHook([this] {
      glm::ivec2 size = window.drawableSize();
      renderer.Draw(engine, size.x, size.y, &pointers);
      renderer.DrawOverlay(FocusFrame(engine, controls.focus()), size.x, size.y);
      double now = engine.time().unscaledTime();
      card.Update(now);
      renderer.DrawOverlay(card.Drawing(now), size.x, size.y);
      renderer.DrawOverlay(notice.Drawing(now), size.x, size.y);
      overlay.Draw();
    });
    engine.prefs().SetUnsavedObserver(
        [this](const std::string&) { notice.Show(engine.time().unscaledTime()); });
  }
  ~Session() { engine.prefs().SetUnsavedObserver(nullptr); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  rh::gl::Window& window;
  rh::gl::Renderer& renderer;
  Game game;
  rh::Engine& engine;
  AdCard card;
  SaveNotice notice;
  DesktopServices services;
  rh::UiPointers pointers;
  DevOverlay overlay;
  MouseRouting routing;
  // Only once the main thread's SDL set-up is done (the window, the overlay's hints): SDL's
  // hints and subsystem counts take no lock, and the audio thread reads and adds to them.
  DesktopAudio audio;
  vehicle::PlayerControls controls{vehicle::InputSource::kKeyboard, vehicle::InputSource::kGamepad};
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
int Loop(Session& s, bool steady) {
  rh::gl::Window& window = s.window;
  vehicle::PlayerControls& controls = s.controls;
  rh::UiPointers& pointers = s.pointers;
  double last = rh::gl::Window::Now();
  for (int64_t frame = 0; !s.developer.Over(frame); ++frame) {
    s.developer.BeginFrame(frame);
    auto onInput = [&](const rh::InputEvent& e) {
      // A press the screen takes (hurrying its opening) means nothing more.
      if (rh::IsPress(e) && s.engine.OfferPress()) return;
      controls.Apply(e);
    };
    if (!window.PollEvents(pointers.mouse(), onInput)) break;
    if (s.routing.TakePointerUse()) controls.PointerUsed();
    controls.BeforeFrame(s.engine);
    LetGoOfFingersUnder(s.card, pointers);
    vehicle::SetHeldControls({pointers.HeldButtons(), pointers.DraggedSliders()});
    s.audio.Poll();
    double now = rh::gl::Window::Now();
    double delta = steady ? kFixedFrameTime : std::clamp(now - last, 0.0, kMaxFrameTime);
    last = now;
    // Game time stands still behind an advertisement, as behind a phone's.
    s.engine.time().SetHeld(s.card.open());
    s.game.Frame(delta);
    // Without the scene the game cannot go on; staying on the last screen would hang.
    if (!s.engine.loadFailure().empty()) return ShowError(s, s.engine.loadFailure(), frame);
    controls.EndFrame();
    std::string error;
    if (!s.developer.EndFrame(frame, error)) return Fail(error, 1);
    window.Present();
    s.developer.Presented(frame);
  }
  return 0;
}

void ShutDown(Session& s, const WindowPlacement& placement) {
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

  Session session(o, *window, *renderer);
  if (int status = Start(session, o)) return status;
  if (int status = Loop(session, steady)) return status;
  ShutDown(session, placement);
  return 0;
}

}  // namespace rockhaul
