#include "app/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <future>
#include <iostream>
#include <system_error>

#include "app/AdCard.h"
#include "app/DevOverlay.h"
#include "app/Game.h"
#include "engine/audio/Audio.h"
#include "engine/audio/LateAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/UiPointer.h"
#include "engine/render/gl/Window.h"
#include "engine/render/gl/WindowSettings.h"
#include "engine/store/Store.h"
#include "platform/Links.h"
#include "platform/ads/AdServices.h"
#include "platform/vehicle/InputActions.h"
#include "platform/vehicle/VehicleInput.h"

namespace rockhaul {

namespace {

const std::filesystem::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// A long stall (a dragged window, a breakpoint) must not arrive as one huge step.
constexpr double kMaxFrameTime = 0.1;
// Runs that stop after a number of frames step at a steady 60 per second, so that a
// screenshot shows the same moment on any machine.
constexpr double kFixedFrameTime = 1.0 / 60.0;
// Exit status when there is no window or GL context to be had (no display, no driver).
constexpr int kNoDisplay = 3;

// The sound device for as long as the run lives; without one the game plays on in silence.
// Probing for a device and synthesising the clips run on a thread of their own, so that the
// first frames do not wait for them; sounds asked for meanwhile follow the late backend's rules.
class DesktopAudio {
 public:
  DesktopAudio() {
    auto late = std::make_unique<rh::LateAudioBackend>(std::async(std::launch::async, [] {
      rh::AudioOpening opening;
      opening.backend = rh::SdlAudioBackend::Open(opening.error);
      return opening;
    }));
    late_ = late.get();
    rh::Audio::SetBackend(std::move(late));
  }
  ~DesktopAudio() { rh::Audio::SetBackend(nullptr); }
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

  // Once a frame: takes the device when it is open.
  void Poll() {
    std::string error;
    if (late_->Poll(&error) && !error.empty())
      rh::Log::Write("audio: " + error + "; the game runs silent");
  }

 private:
  rh::LateAudioBackend* late_ = nullptr;
};

// The platform services of the desktop run, for as long as it lives. A shown advertisement is
// a card over the game, on real time.
class DesktopServices {
 public:
  DesktopServices(rh::Engine& engine, AdCard& card) {
    ads::Reset();
    ads::Services& s = ads::Get();
    s.onShow = [&engine, &card](const std::string& kind, const std::string& placement) {
      rh::Log::Write("ad shown: " + kind + " " + placement);
      AdCard::Kind k;
      if (ParseAdKind(kind, k)) card.Show(k, placement, engine.time().unscaledTime());
    };
    s.clock = [&engine] { return engine.time().unscaledTime(); };
    links::SetOpener(nullptr);
  }
  ~DesktopServices() {
    ads::Services& s = ads::Get();
    s.onShow = nullptr;
    s.clock = nullptr;
  }
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;
};

// Every input event passes the developer overlay first and every mouse event then the
// advertisement card, caught as SDL queues it, so that none can slip past either to the game.
class MouseRouting {
 public:
  MouseRouting(const rh::gl::Window& window, AdCard& card, rh::gl::UiPointer& pointer,
               DevOverlay& overlay)
      : window_(window), card_(card), pointer_(pointer), overlay_(overlay) {
    SDL_SetEventFilter(&MouseRouting::Filter, this);
  }
  ~MouseRouting() { SDL_SetEventFilter(nullptr, nullptr); }
  MouseRouting(const MouseRouting&) = delete;
  MouseRouting& operator=(const MouseRouting&) = delete;

 private:
  // Mouse events come from the event pump on the main thread; other threads only push
  // events of other kinds, which pass untouched.
  static int SDLCALL Filter(void* self, SDL_Event* e) {
    auto& r = *static_cast<MouseRouting*>(self);
    if (r.overlay_.Consume(*e)) return 0;
    switch (e->type) {
      case SDL_MOUSEMOTION:
        Route(r, PointerAction::kMove, e->motion.windowID, e->motion.x, e->motion.y);
        return 0;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e->button.button != SDL_BUTTON_LEFT) return r.card_.open() ? 0 : 1;
        Route(r, e->type == SDL_MOUSEBUTTONDOWN ? PointerAction::kPress : PointerAction::kRelease,
              e->button.windowID, e->button.x, e->button.y);
        return 0;
      default:
        return 1;
    }
  }
  static void Route(MouseRouting& r, PointerAction action, Uint32 windowId, int x, int y) {
    if (windowId != r.window_.id()) return;
    RoutePointer(r.card_, r.pointer_, action, r.window_.ToCanvas(x, y));
  }

  const rh::gl::Window& window_;
  AdCard& card_;
  rh::gl::UiPointer& pointer_;
  DevOverlay& overlay_;
};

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

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

template <typename T>
bool Number(std::string_view s, T& out) {
  s = Trim(s);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// The frame times of a benchmark run, in milliseconds.
// When the process started, near enough: static initialisation runs before main.
const double kLaunched = rh::gl::Window::Now();

void PrintFrameTimes(std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    size_t i = static_cast<size_t>(q * static_cast<double>(ms.size() - 1) + 0.5);
    return ms[std::min(i, ms.size() - 1)];
  };
  std::printf("frames %zu  median %.2f ms  p99 %.2f ms  max %.2f ms\n", ms.size(), at(0.5),
              at(0.99), ms.back());
  std::fflush(stdout);
}

int Fail(const std::string& message, int status) {
  std::cerr << "rockhaul: " << message << std::endl;
  return status;
}

}  // namespace

bool ParseClicks(const std::string& text, std::vector<ScriptedClick>& out, std::string& error) {
  out.clear();
  std::string_view rest = text;
  while (!Trim(rest).empty()) {
    size_t semi = rest.find(';');
    std::string_view part = Trim(rest.substr(0, semi));
    rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
    if (part.empty()) continue;
    size_t comma = part.find(','), at = part.find('@');
    ScriptedClick c;
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma ||
        !Number(part.substr(0, comma), c.x) ||
        !Number(part.substr(comma + 1, at - comma - 1), c.y) ||
        !Number(part.substr(at + 1), c.frame) || c.frame < 0) {
      error = "a click is x,y@frame, not '" + std::string(part) + "'";
      return false;
    }
    out.push_back(c);
  }
  return true;
}

bool ParseShot(const std::string& text, ScriptedShot& out, std::string& error) {
  size_t at = text.rfind('@');
  if (at == std::string::npos || at == 0 ||
      !Number(std::string_view(text).substr(at + 1), out.frame) || out.frame < 0) {
    error = "a screenshot is PATH@FRAME, not '" + text + "'";
    return false;
  }
  out.file = text.substr(0, at);
  return true;
}

int RunDesktop(const DesktopOptions& o) {
  std::string error;
  const bool steady = o.frames || o.benchFrames;
  std::filesystem::path settingsFile =
      o.windowSettings.empty() ? rh::gl::WindowSettings::DefaultFile(o.program) : o.windowSettings;
  rh::gl::WindowSettings place;
  if (!steady) place = rh::gl::WindowSettings::Load(settingsFile);
  auto window = rh::gl::Window::Open({.title = "Rockhaul",
                                      .width = place.width,
                                      .height = place.height,
                                      .vsync = !steady,
                                      .fullScreen = place.fullScreen},
                                     error);
  if (!window) return Fail(error, kNoDisplay);
  auto renderer = rh::gl::Renderer::Create(kFont, error);
  if (!renderer) return Fail(error, 1);
  AdCard::Kind developerAd{};
  if (!o.showAd.empty() && !ParseAdKind(o.showAd, developerAd))
    return Fail("--show-ad takes interstitial or video, not '" + o.showAd + "'", 2);

  GameSettings settings;
  settings.dataDir = o.dataDir.empty() ? rh::Store::DefaultDataDir(o.program) : o.dataDir;
  settings.sceneDirs = o.sceneDirs;
  Game game(settings);
  rh::Engine& engine = game.engine();
  AdCard card;
  DesktopServices services(engine, card);
  rh::gl::UiPointer pointer(engine);
  DevOverlay overlay(engine);
  MouseRouting routing(*window, card, pointer, overlay);
  // Only once the main thread's SDL set-up is done (the window, the overlay's hints): SDL's
  // hints and subsystem counts take no lock, and the audio thread reads and adds to them.
  DesktopAudio audio;
  vehicle::InputActions controls;
  engine.SetRenderHook([&] {
    glm::ivec2 size = window->drawableSize();
    renderer->Draw(engine, size.x, size.y, &pointer);
    double now = engine.time().unscaledTime();
    card.Update(now);
    renderer->DrawOverlay(card.Drawing(now), size.x, size.y);
    overlay.Draw();
  });

  if (!game.Boot())
    return Fail(std::string("the start-up scene '") + Game::kStartupScene + "' did not load", 1);
  if (!o.scene.empty()) {
    if (!LeaveStartup(game)) return Fail("the start-up scene did not hand over", 1);
    if (!engine.LoadSceneNow(o.scene)) return Fail("the scene '" + o.scene + "' did not load", 2);
  }
  if (!o.showAd.empty())
    if (auto& show = ads::Get().onShow) show(o.showAd, "developer");

  auto save = [&](const std::filesystem::path& file) {
    glm::ivec2 size = window->drawableSize();
    std::vector<uint8_t> pixels = renderer->ReadPixels(size.x, size.y);
    return rh::gl::SavePng(file, size.x, size.y, pixels.data());
  };
  std::optional<int64_t> frames = o.benchFrames ? o.benchFrames : o.frames;
  std::vector<double> frameMs;
  // Start-up figures: the first frame drawn, and the first "Menu" frame less the time spent
  // drawing the start-up scene's frames (its 1.0 s wait is simulated in a stepped run).
  std::optional<double> firstFrameAt, firstMenuAt;
  double startupFramesMs = 0.0;
  double last = rh::gl::Window::Now();
  for (int64_t frame = 0; !frames || frame < *frames; ++frame) {
    double began = rh::gl::Window::Now();
    for (const ScriptedClick& c : o.clicks)
      if (c.frame == frame) window->QueueClick(c.x, c.y);
    if (!window->PollEvents(pointer, [&](const rh::InputEvent& e) { controls.Apply(e); })) break;
    vehicle::SetInput(vehicle::InputSource::kKeyboard, vehicle::FromKeys(controls.keys()));
    vehicle::SetInput(vehicle::InputSource::kGamepad, vehicle::FromPad(controls.pad()));
    vehicle::SetHeldControls(pointer.pressed(), pointer.dragging());
    audio.Poll();
    double now = rh::gl::Window::Now();
    double delta = steady ? kFixedFrameTime : std::clamp(now - last, 0.0, kMaxFrameTime);
    last = now;
    game.Frame(delta);
    controls.EndFrame();
    for (const ScriptedShot& shot : o.shots)
      if (shot.frame == frame && !save(shot.file))
        return Fail("cannot write the screenshot " + shot.file.string(), 1);
    bool lastFrame = frames && frame + 1 == *frames;
    if (lastFrame && !o.screenshot.empty() && !save(o.screenshot))
      return Fail("cannot write the screenshot " + o.screenshot.string(), 1);
    window->Present();
    if (o.benchFrames) {
      renderer->Finish();
      const double done = rh::gl::Window::Now();
      frameMs.push_back((done - began) * 1000.0);
      if (!firstFrameAt) firstFrameAt = (done - kLaunched) * 1000.0;
      if (!firstMenuAt && engine.activeSceneName() == "Menu")
        firstMenuAt = (done - kLaunched) * 1000.0;
      else if (!firstMenuAt && frame > 0)
        startupFramesMs += frameMs.back();
    }
  }
  engine.SetRenderHook(nullptr);
  vehicle::SetInput(vehicle::InputSource::kGamepad, {});
  if (o.benchFrames) {
    // The first frames build meshes and font atlases; they are not the steady state.
    constexpr size_t kWarmUp = 30;
    if (frameMs.size() > kWarmUp * 2) frameMs.erase(frameMs.begin(), frameMs.begin() + kWarmUp);
    if (firstFrameAt) std::printf("first frame drawn %.1f ms after launch\n", *firstFrameAt);
    if (firstMenuAt)
      std::printf(
          "first Menu frame %.1f ms after launch, %.1f ms of it drawing the start-up "
          "scene's later frames\n",
          *firstMenuAt, startupFramesMs);
    PrintFrameTimes(std::move(frameMs));
  }
  if (!steady) {
    glm::ivec2 size = window->windowedSize();
    rh::gl::WindowSettings now{size.x, size.y, window->fullScreen()};
    if (now != place && !now.Save(settingsFile))
      rh::Log::Write("window settings: cannot write " + settingsFile.string());
  }
  return 0;
}

}  // namespace rockhaul
