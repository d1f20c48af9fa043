#pragma once
#include <filesystem>
#include <string_view>

#include "engine/render/gl/WindowSettings.h"

namespace rh::gl {
class Window;
}

namespace rockhaul {

// The window's size and full-screen state from one run to the next. A run that is not kept
// (a developer run of a fixed number of frames) neither reads nor writes them, so it always
// sees 1280 x 720.
class WindowPlacement {
 public:
  // `file` empty: the default file of `program`.
  WindowPlacement(std::string_view program, const std::filesystem::path& file, bool kept);

  // What to open the window with.
  const rh::gl::WindowSettings& settings() const { return loaded_; }
  // Writes the window's state as it is now, when kept and changed; a failure is a log line.
  void Save(const rh::gl::Window& window) const;

 private:
  std::filesystem::path file_;
  bool kept_;
  rh::gl::WindowSettings loaded_;
};

}  // namespace rockhaul
