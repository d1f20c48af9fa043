#include "desktop/ScenarioWindow.h"

#include <SDL.h>

#include <iostream>
#include <thread>

#include "desktop/FocusFrame.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiLayout.h"
#include "game/Game.h"
#include "platform/vehicle/VehicleInput.h"

namespace rockhaul {

namespace {

const std::filesystem::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kNoDisplay = 3;

}  // namespace

std::unique_ptr<ScenarioWindow> ScenarioWindow::Open(Game& game, std::string& error) {
  // Always the default size and never the player's full screen: a scenario's pictures are the
  // same on every machine. No vsync: the step is fixed, not the display's.
  auto window = rh::gl::Window::Open({.title = "Rockhaul scenario", .vsync = false}, error);
  if (!window) return nullptr;
  auto renderer = rh::gl::Renderer::Create(kFont, error);
  if (!renderer) return nullptr;
  return std::make_unique<ScenarioWindow>(game, std::move(window), std::move(renderer));
}

ScenarioWindow::ScenarioWindow(Game& game, std::unique_ptr<rh::gl::Window> window,
                               std::unique_ptr<rh::gl::Renderer> renderer)
    : game_(game),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      pointers_(game.engine()),
      overlay_(game.engine()),
      routing_(*window_, card_, pointers_, overlay_) {
  game_.engine().SetRenderHook([this] {
    const glm::ivec2 size = window_->drawableSize();
    renderer_->Draw(game_.engine(), size.x, size.y, &pointers_);
    renderer_->DrawOverlay(FocusFrame(game_.engine(), controls_.focus()), size.x, size.y);
    overlay_.Draw();
  });
  // Opened after the window: SDL's set-up on this thread is done before the audio thread's.
  if (const char* driver = SDL_getenv("SDL_AUDIODRIVER"); driver && *driver) audio_.emplace();
}

ScenarioWindow::~ScenarioWindow() {
  game_.engine().SetRenderHook(nullptr);
  vehicle::SetInput(vehicle::InputSource::kGamepad, {});
}

std::string ScenarioWindow::Frame(double delta) {
  // What the on-screen controls hold is the scenario's fingers', reported by the runner: the
  // window's mouse only ever clicks, in one go.
  if (!window_->PollEvents(pointers_.mouse(),
                           [this](const rh::InputEvent& e) { controls_.Apply(e); }))
    return "the window was closed";
  if (routing_.TakePointerUse()) controls_.PointerUsed();
  if (audio_) KeepTime(delta);
  controls_.BeforeFrame(game_.engine());
  game_.Frame(delta);
  controls_.EndFrame();
  std::string error = TakeShot();
  window_->Present();
  return error;
}

void ScenarioWindow::KeepTime(double delta) {
  audio_->Poll();
  const auto now = std::chrono::steady_clock::now();
  if (!started_) started_ = now;
  played_ += delta;
  std::this_thread::sleep_until(*started_ + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                std::chrono::duration<double>(played_)));
}

void ScenarioWindow::Key(rh::Key key, bool down) {
  window_->QueueKey(key, down);
}

// SDL reads a controller's state rather than queueing its events, so a scripted button goes
// straight to the controls, where the window's would go.
void ScenarioWindow::Pad(rh::PadButton button, bool down) {
  controls_.Apply(rh::PadButtonEvent{button, down});
}

bool ScenarioWindow::Screenshot(const std::filesystem::path& file) {
  shot_ = file;
  return true;
}

std::string ScenarioWindow::Finish() {
  if (!shot_) return "";
  // Nothing was drawn since it was asked for: the picture is of the state the run left.
  const glm::ivec2 size = window_->drawableSize();
  renderer_->Draw(game_.engine(), size.x, size.y, &pointers_);
  return TakeShot();
}

std::string ScenarioWindow::TakeShot() {
  if (!shot_) return "";
  const std::filesystem::path file = *shot_;
  shot_.reset();
  const glm::ivec2 size = window_->drawableSize();
  std::vector<uint8_t> pixels = renderer_->ReadPixels(size.x, size.y);
  if (rh::gl::SavePng(file, size.x, size.y, pixels.data())) return "";
  return "cannot write the screenshot " + file.string();
}

int RunScenarioInWindow(const HeadlessOptions& options) {
  return RunScenarioFile(options, [](Game& game, int& status) {
    std::string error;
    std::unique_ptr<ScenarioWindow> window = ScenarioWindow::Open(game, error);
    if (!window) {
      std::cerr << "rockhaul: " << error << std::endl;
      status = kNoDisplay;
    }
    return window;
  });
}

}  // namespace rockhaul
