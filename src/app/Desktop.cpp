#include "app/Desktop.h"

#include <algorithm>
#include <iostream>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/render/gl/KeyState.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/UiPointer.h"
#include "engine/render/gl/Window.h"
#include "engine/store/Store.h"
#include "platform/Links.h"
#include "platform/ads/AdServices.h"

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

// The platform services of the desktop run, for as long as it lives. Advertisement cards are
// not drawn yet: a shown advertisement writes a log line.
class DesktopServices {
 public:
  explicit DesktopServices(rh::Engine& engine) {
    ads::Reset();
    ads::Services& s = ads::Get();
    s.onShow = [](const std::string& kind, const std::string& placement) {
      rh::Log::Write("ad shown: " + kind + " " + placement);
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

  GameSettings settings;
  settings.dataDir = o.dataDir.empty() ? rh::Store::DefaultDataDir() : o.dataDir;
  settings.sceneDirs = o.sceneDirs;
  Game game(settings);
  rh::Engine& engine = game.engine();
  DesktopServices services(engine);
  rh::gl::UiPointer pointer(engine);
  rh::gl::KeyState keys;
  engine.SetRenderHook([&] {
    glm::ivec2 size = window->drawableSize();
    renderer->Draw(engine, size.x, size.y, &pointer);
  });

  if (!game.Boot())
    return Fail(std::string("the start-up scene '") + Game::kStartupScene + "' did not load", 1);
  if (!o.scene.empty()) {
    if (!LeaveStartup(game)) return Fail("the start-up scene did not hand over", 1);
    if (!engine.LoadSceneNow(o.scene)) return Fail("the scene '" + o.scene + "' did not load", 2);
  }

  double last = rh::gl::Window::Now();
  for (int64_t frame = 0; !o.frames || frame < *o.frames; ++frame) {
    if (!window->PollEvents(pointer, keys)) break;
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
