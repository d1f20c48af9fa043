#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "desktop/AdCard.h"
#include "desktop/DesktopAudio.h"
#include "desktop/DevOverlay.h"
#include "desktop/MouseRouting.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"
#include "engine/ui/UiPointers.h"
#include "platform/vehicle/PlayerControls.h"
#include "testing/HeadlessRun.h"
#include "testing/ScenarioFrontEnd.h"

namespace rockhaul {

class Game;

// A scenario played in the game's window: each frame the scenario's fixed step, drawn by the
// real renderer; its keys and clicks go into SDL's event queue and reach the game as a
// player's would. Advertisements and links stay the scenario's trace lines, as headless. It is
// heard only on a sound driver named in SDL_AUDIODRIVER (SDL's disk writer records it);
// otherwise it stays as silent as the headless run it must match. Heard, its frames keep to the
// clock, so that what is heard happens when it would in play.
class ScenarioWindow : public ScenarioFrontEnd {
 public:
  // Opens the window at its default size; null, with the reason, when there is none to be had.
  static std::unique_ptr<ScenarioWindow> Open(Game& game, std::string& error);
  ScenarioWindow(Game& game, std::unique_ptr<rh::gl::Window> window,
                 std::unique_ptr<rh::gl::Renderer> renderer);
  ~ScenarioWindow() override;

  std::string Frame(double delta) override;
  void Key(rh::Key key, bool down) override;
  void Pad(rh::PadButton button, bool down) override;
  bool Screenshot(const std::filesystem::path& file) override;
  std::string Finish() override;

 private:
  // Saves the frame just drawn when a picture is asked for; "" or why it could not.
  std::string TakeShot();
  // Polls the sound device and waits until the frames so far have taken their own time.
  void KeepTime(double delta);

  Game& game_;
  std::unique_ptr<rh::gl::Window> window_;
  std::unique_ptr<rh::gl::Renderer> renderer_;
  AdCard card_;              // never shown here; the pointer's routing passes through it
  rh::UiPointers pointers_;  // the window's mouse; the scenario's fingers are the runner's
  DevOverlay overlay_;
  MouseRouting routing_;
  vehicle::PlayerControls controls_{vehicle::InputSource::kKeyboard,
                                    vehicle::InputSource::kGamepad};
  std::optional<std::filesystem::path> shot_;
  std::optional<DesktopAudio> audio_;
  std::optional<std::chrono::steady_clock::time_point> started_;
  double played_ = 0.0;  // seconds of frames so far
};

// `rockhaul --script FILE` without --headless: the scenario in a window. The exit statuses of
// a headless run, and 3 when no window or GL context can be had.
int RunScenarioInWindow(const HeadlessOptions& options);

}  // namespace rockhaul
