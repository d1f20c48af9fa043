#include "app/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "app/AdCard.h"
#include "app/Game.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/gl/UiLayout.h"
#include "engine/render/gl/KeyState.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/UiPointer.h"
#include "engine/render/gl/Window.h"
#include "engine/store/Store.h"
#include "platform/Links.h"
#include "platform/ads/AdServices.h"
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
class DesktopAudio {
 public:
  DesktopAudio() {
    std::string error;
    auto backend = rh::SdlAudioBackend::Open(error);
    if (!backend) {
      rh::Log::Write("audio: " + error + "; the game runs silent");
      return;
    }
    rh::Audio::SetBackend(std::move(backend));
    installed_ = true;
  }
  ~DesktopAudio() {
    if (installed_) rh::Audio::SetBackend(nullptr);
  }
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

 private:
  bool installed_ = false;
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

// Every mouse event passes the advertisement card first, caught as SDL queues it, so that
// none can slip past the card to the game's UI.
class MouseRouting {
 public:
  MouseRouting(AdCard& card, rh::gl::UiPointer& pointer) : card_(card), pointer_(pointer) {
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
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return;
    // Mouse positions are in window units, which differ from pixels on high-density screens.
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    glm::vec2 at = rh::gl::Letterbox::Fit(pw, ph).ToCanvas(
        {static_cast<float>(x) * sx, static_cast<float>(y) * sy});
    RoutePointer(r.card_, r.pointer_, action, at);
  }

  AdCard& card_;
  rh::gl::UiPointer& pointer_;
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

int Fail(const std::string& message, int status) {
  std::cerr << "rockhaul: " << message << std::endl;
  return status;
}

}  // namespace

int RunDesktop(const DesktopOptions& o) {
  std::string error;
  auto window = rh::gl::Window::Open({.vsync = !o.frames}, error);
  if (!window) return Fail(error, kNoDisplay);
  auto renderer = rh::gl::Renderer::Create(kFont, error);
  if (!renderer) return Fail(error, 1);
  AdCard::Kind developerAd{};
  if (!o.showAd.empty() && !ParseAdKind(o.showAd, developerAd))
    return Fail("--show-ad takes interstitial or video, not '" + o.showAd + "'", 2);
  DesktopAudio audio;

  GameSettings settings;
  settings.dataDir = o.dataDir.empty() ? rh::Store::DefaultDataDir() : o.dataDir;
  settings.sceneDirs = o.sceneDirs;
  Game game(settings);
  rh::Engine& engine = game.engine();
  AdCard card;
  DesktopServices services(engine, card);
  rh::gl::UiPointer pointer(engine);
  MouseRouting routing(card, pointer);
  rh::gl::KeyState keys;
  engine.SetRenderHook([&] {
    glm::ivec2 size = window->drawableSize();
    renderer->Draw(engine, size.x, size.y, &pointer);
    double now = engine.time().unscaledTime();
    card.Update(now);
    renderer->DrawOverlay(card.Drawing(now), size.x, size.y);
  });

  if (!game.Boot())
    return Fail(std::string("the start-up scene '") + Game::kStartupScene + "' did not load", 1);
  if (!o.scene.empty()) {
    if (!LeaveStartup(game)) return Fail("the start-up scene did not hand over", 1);
    if (!engine.LoadSceneNow(o.scene)) return Fail("the scene '" + o.scene + "' did not load", 2);
  }
  if (!o.showAd.empty())
    if (auto& show = ads::Get().onShow) show(o.showAd, "developer");

  double last = rh::gl::Window::Now();
  for (int64_t frame = 0; !o.frames || frame < *o.frames; ++frame) {
    if (!window->PollEvents(pointer, keys)) break;
    vehicle::SetInput(vehicle::InputSource::kKeyboard,
                      vehicle::FromKeys({keys.left, keys.right, keys.forward, keys.back,
                                         keys.handBrake, keys.horn}));
    vehicle::SetHeldControls(pointer.pressed(), pointer.dragging());
    double now = rh::gl::Window::Now();
    double delta = o.frames ? kFixedFrameTime : std::clamp(now - last, 0.0, kMaxFrameTime);
    last = now;
    game.Frame(delta);
    keys.EndFrame();
    bool lastFrame = o.frames && frame + 1 == *o.frames;
    if (lastFrame && !o.screenshot.empty()) {
      glm::ivec2 size = window->drawableSize();
      std::vector<uint8_t> pixels = renderer->ReadPixels(size.x, size.y);
      if (!rh::gl::SavePng(o.screenshot, size.x, size.y, pixels.data()))
        return Fail("cannot write the screenshot " + o.screenshot.string(), 1);
    }
    window->Present();
  }
  engine.SetRenderHook(nullptr);
  return 0;
}

}  // namespace rockhaul
