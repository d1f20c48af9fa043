#include "web/Web.h"

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "desktop/PlaySession.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"
#include "engine/store/Store.h"
#include "game/Game.h"
#include "web/DrawingScale.h"
#include "web/Page.h"
#include "web/TestHook.h"
#include "web/WebAudio.h"

namespace rockhaul {

namespace {

// Preloaded into the page's file system at the desktop's path (CMakeLists.txt).
const std::filesystem::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// A hidden tab gets no frames; coming back must not arrive as one huge step.
constexpr double kMaxFrameTime = 0.1;
// Phones draw at most this many pixels per CSS pixel: fill rate, not sharpness, is the limit.
constexpr float kPixelRatioCap = 2.0f;
constexpr int kNoDisplay = 3;

int Fail(const std::string& message, int status) {
  std::cerr << "rockhaul: " << message << std::endl;
  return status;
}

GameSettings Settings(const WebOptions& o) {
  GameSettings settings;
  settings.dataDir = o.dataDir.empty() ? rh::Store::DefaultDataDir(o.program) : o.dataDir;
  return settings;
}

// What the page's game holds; it lives as long as the page.
struct Session {
  Session(const WebOptions& o, std::unique_ptr<rh::gl::Window> w,
          std::unique_ptr<rh::gl::Renderer> r)
      : window(std::move(w)),
        renderer(std::move(r)),
        play(Settings(o), *window, *renderer),
        engine(play.engine),
        scale(page::DevicePixelRatio(), kPixelRatioCap) {
    engine.prefs().SetWriteObserver(
        [](const std::string&, const std::string&) { page::ProgressWritten(); });
    SetProbedEngine(&engine);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void Frame();
  void FitCanvas();

  std::unique_ptr<rh::gl::Window> window;
  std::unique_ptr<rh::gl::Renderer> renderer;
  PlaySession play;
  rh::Engine& engine;
  WebAudio audio;
  DrawingScale scale;
  glm::ivec2 pixels{0};
  double last = rh::gl::Window::Now();
  std::string shownScene;
  bool drawn = false;
};

std::unique_ptr<Session>& TheSession() {
  static std::unique_ptr<Session> session;
  return session;
}

// The drawing surface follows the canvas's CSS size (resizes, rotations) times the scale.
void Session::FitCanvas() {
  glm::ivec2 css = glm::max(page::CanvasCssSize(), glm::ivec2(1));
  glm::ivec2 want = glm::max(glm::ivec2(glm::vec2(css) * scale.scale() + 0.5f), glm::ivec2(1));
  if (want == pixels && window->drawableSize() == want) return;
  pixels = want;
  page::SetCanvasPixels(pixels);
  page::ShowDrawing(scale.scale(), pixels);
}

void Session::Frame() {
  double now = rh::gl::Window::Now();
  double delta = std::clamp(now - last, 0.0, kMaxFrameTime);
  last = now;
  scale.Frame(delta);
  FitCanvas();
  play.Input();
  audio.Poll();
  play.game.Frame(delta);
  if (!engine.loadFailure().empty()) {
    // Without the scene the game cannot go on; the page says so.
    rh::Log::Error(engine.loadFailure());
    page::Stopped(engine.loadFailure());
    emscripten_cancel_main_loop();
    return;
  }
  play.controls.EndFrame();
  window->Present();
  if (engine.activeSceneName() != shownScene) {
    shownScene = engine.activeSceneName();
    rh::Log::Write("scene " + shownScene);
    page::ShowScene(shownScene);
  }
  if (!drawn) page::FirstFrame();
  drawn = true;
}

void OneFrame() {
  TheSession()->Frame();
}

}  // namespace

int RunWeb(const WebOptions& o) {
  std::string error;
  glm::ivec2 css = glm::max(page::CanvasCssSize(), glm::ivec2(1));
  auto window = rh::gl::Window::Open(
      {.title = "Rockhaul", .width = css.x, .height = css.y, .vsync = true, .fullScreen = false},
      error);
  if (!window) return Fail(error, kNoDisplay);
  auto renderer = rh::gl::Renderer::Create(kFont, error);
  if (!renderer) return Fail(error, 1);
  TheSession() = std::make_unique<Session>(o, std::move(window), std::move(renderer));
  if (!TheSession()->play.game.Boot())
    return Fail(std::string("the start-up scene '") + Game::kStartupScene + "' did not load", 1);
  // The browser calls a frame on each of its animation frames from now on; main returns, and
  // the page keeps the game (the runtime does not exit with main).
  emscripten_set_main_loop(&OneFrame, 0, false);
  return 0;
}

}  // namespace rockhaul

// Called by the page (shell.html).
extern "C" {

// The first tap: browsers let a page make sound only from a user's gesture.
EMSCRIPTEN_KEEPALIVE void rockhaul_unlock_audio() {
  if (auto& s = rockhaul::TheSession()) s->audio.Unlock();
}

// The page is being hidden or closed: the log goes into the database file before it is copied
// to the browser's storage.
EMSCRIPTEN_KEEPALIVE void rockhaul_flush() {
  if (auto& s = rockhaul::TheSession()) s->engine.prefs().Flush();
}
}
