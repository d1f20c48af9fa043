/*
 * Loads the window settings at the start and writes them back when they change; Save reads them
 * off a live window and hands them to Keep.
 */
#include "desktop/WindowPlacement.h"

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/Window.h"

namespace rockhaul {

WindowPlacement::WindowPlacement(std::string_view program, const std::filesystem::path& file,
                                 bool kept)
    : file_(file.empty() ? rh::gl::WindowSettings::DefaultFile(program) : file), kept_(kept) {
  if (kept_) settings_ = rh::gl::WindowSettings::Load(file_);
}

void WindowPlacement::Keep(const rh::gl::WindowSettings& settings) {
  if (settings == settings_) return;
  // Updated before the write and even if that fails, so passing the same settings again does not
  // retry it.
  settings_ = settings;
  if (kept_ && !settings_.Save(file_))
    rh::Log::Write("window settings: cannot write " + file_.string());
}

void WindowPlacement::Save(const rh::gl::Window& window) {
  rh::gl::WindowSettings now = settings_;
  glm::ivec2 size = window.windowedSize();
  now.width = size.x;
  now.height = size.y;
  now.fullScreen = window.fullScreen();
  Keep(now);
}

}  // namespace rockhaul
