#pragma once
#include <string_view>

#include "desktop/KeyHints.h"
#include "desktop/WindowPlacement.h"
#include "engine/render/QualityGovernor.h"
#include "platform/DisplaySettings.h"

namespace rh::gl {
class Renderer;
class Window;
}  // namespace rh::gl

namespace rockhaul {

// The desktop's answer to the settings screen for as long as the window lives: full screen,
// the window's size, the drawing quality and the volume are applied to the window, the renderer
// and the sound at once and kept in the window's settings file, beside the key hints shown.
class DesktopDisplay : public display::Host, public HintRecord {
 public:
  // `measured`: frames run on the clock, so the automatic quality may judge them; `governing`:
  // it does from the start.
  DesktopDisplay(WindowPlacement& placement, rh::gl::Window& window, rh::gl::Renderer& renderer,
                 bool measured, bool governing);
  ~DesktopDisplay() override;
  DesktopDisplay(const DesktopDisplay&) = delete;
  DesktopDisplay& operator=(const DesktopDisplay&) = delete;

  bool HasWindow() const override { return true; }
  display::Options Current() const override;
  void Apply(const display::Options& options) override;

  // Counts a frame's time; the automatic quality drops to low for good once frames run slow.
  void Frame(double seconds);
  // Whether the hint of a control was shown in this or an earlier run; marking one keeps it.
  bool HintShown(std::string_view control) const override;
  void MarkHintShown(std::string_view control) override;

 private:
  void UseQuality(display::Quality quality);

  WindowPlacement& placement_;
  rh::gl::Window& window_;
  rh::gl::Renderer& renderer_;
  bool measured_;
  rh::QualityGovernor governor_;
  bool governing_;
};

}  // namespace rockhaul
