#include "desktop/WindowPlacement.h"

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/Window.h"

namespace rockhaul {

WindowPlacement::WindowPlacement(std::string_view program, const std::filesystem::path& file,
                                 bool kept)
    : file_(file.empty() ? rh::gl::WindowSettings::DefaultFile(program) : file), kept_(kept) {
  if (kept_) loaded_ = rh::gl::WindowSettings::Load(file_);
}

void WindowPlacement::Save(const rh::gl::Window& window) const {
  if (!kept_) return;
  glm::ivec2 size = window.windowedSize();
  rh::gl::WindowSettings now{size.x, size.y, window.fullScreen(), loaded_.quality};
  if (now != loaded_ && !now.Save(file_))
    rh::Log::Write("window settings: cannot write " + file_.string());
}

}  // namespace rockhaul
