#pragma once
#include <filesystem>
#include <string_view>

#include "engine/render/gl/WindowSettings.h"

namespace rh::gl {
class Window;
}

namespace rockhaul {

// The window's settings file from one run to the next. A run that is not kept (a developer run
// of a fixed number of frames) neither reads nor writes it, so it always sees the defaults.
class WindowPlacement {
 public:
  // `file` empty: the default file of `program`.
  WindowPlacement(std::string_view program, const std::filesystem::path& file, bool kept);

  // What the file held, then what was last kept.
  const rh::gl::WindowSettings& settings() const { return settings_; }
  // Takes `settings` as the ones to keep, writing the file when kept and changed; a failure is a
  // log line.
  void Keep(const rh::gl::WindowSettings& settings);
  // Keeps the window's size and full-screen state as they are now, with the rest as kept.
  void Save(const rh::gl::Window& window);

 private:
  std::filesystem::path file_;
  bool kept_;
  rh::gl::WindowSettings settings_;
};

}  // namespace rockhaul
