/*
 * Carries the player's display choices between the settings screen, the live window and renderer,
 * and the settings file. It registers itself as the display host for its lifetime, so the
 * placement, window and renderer it refers to must outlive it. Frame, fed with frame times, may
 * lower the drawn quality by itself.
 */
#include "desktop/DesktopDisplay.h"

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"

namespace rockhaul {

namespace {

using FileQuality = rh::gl::WindowSettings::Quality;

display::Quality FromFile(FileQuality q) {
  return q == FileQuality::kHigh  ? display::Quality::kHigh
         : q == FileQuality::kLow ? display::Quality::kLow
                                  : display::Quality::kAutomatic;
}

FileQuality ToFile(display::Quality q) {
  return q == display::Quality::kHigh  ? FileQuality::kHigh
         : q == display::Quality::kLow ? FileQuality::kLow
                                       : FileQuality::kAutomatic;
}

}  // namespace

DesktopDisplay::DesktopDisplay(WindowPlacement& placement, rh::gl::Window& window,
                               rh::gl::Renderer& renderer, bool measured, bool governing)
    : placement_(placement),
      window_(window),
      renderer_(renderer),
      measured_(measured),
      governing_(governing && measured) {
  // The settings hold a percentage: 80 becomes 0.8.
  rh::Audio::SetPlayerVolume(static_cast<float>(placement_.settings().volume) / 100.0f);
  display::SetHost(this);
}

DesktopDisplay::~DesktopDisplay() {
  display::SetHost(nullptr);
}

display::Options DesktopDisplay::Current() const {
  const rh::gl::WindowSettings& s = placement_.settings();
  // Window state is read live, since it can differ from what was last kept; quality and volume
  // come from the settings.
  return {.fullScreen = window_.fullScreen(),
          .windowSize = window_.windowedSize(),
          .quality = FromFile(s.quality),
          .volume = s.volume};
}

void DesktopDisplay::Apply(const display::Options& o) {
  // Only differences from this snapshot touch the window or renderer, so an unrelated change does
  // not restart the quality measurement.
  const display::Options before = Current();
  if (o.windowSize != before.windowSize) window_.SetWindowedSize(o.windowSize);
  if (o.fullScreen != before.fullScreen) window_.SetFullScreen(o.fullScreen);
  if (o.quality != before.quality) UseQuality(o.quality);
  // Starts from a copy so that what Options does not carry, such as keyHints, survives the save.
  rh::gl::WindowSettings s = placement_.settings();
  s.width = o.windowSize.x;
  s.height = o.windowSize.y;
  s.fullScreen = o.fullScreen;
  s.quality = ToFile(o.quality);
  s.volume = std::clamp(o.volume, 0, rh::gl::WindowSettings::kFullVolume);
  placement_.Keep(s);
}

void DesktopDisplay::UseQuality(display::Quality quality) {
  using Drawn = rh::gl::Renderer::Quality;
  renderer_.SetQuality(quality == display::Quality::kLow ? Drawn::kLow : Drawn::kHigh);
  // The automatic choice starts over from high, measuring afresh.
  governing_ = quality == display::Quality::kAutomatic && measured_;
  governor_ = {};
}

void DesktopDisplay::Frame(double seconds) {
  // The governor answers false once frames are too slow. The drop below changes only the renderer:
  // the kept setting stays automatic.
  if (!governing_ || governor_.Frame(seconds)) return;
  renderer_.SetQuality(rh::gl::Renderer::Quality::kLow);
  governing_ = false;
}

bool DesktopDisplay::HintShown(std::string_view control) const {
  const auto& hints = placement_.settings().keyHints;
  return std::find(hints.begin(), hints.end(), control) != hints.end();
}

void DesktopDisplay::MarkHintShown(std::string_view control) {
  // Keeps the list free of duplicates and spares a needless save.
  if (HintShown(control)) return;
  rh::gl::WindowSettings s = placement_.settings();
  s.keyHints.emplace_back(control);
  placement_.Keep(s);
}

}  // namespace rockhaul
