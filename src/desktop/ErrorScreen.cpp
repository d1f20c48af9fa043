#include "desktop/ErrorScreen.h"

#include <cstddef>

namespace rockhaul {

namespace {

// A scene file's message is "FILE: OBJECT/PATH: Component.field: what"; a part a line keeps
// each readable, and a cut keeps a long one on the screen.
std::vector<std::string> Lines(const std::string& message) {
  constexpr size_t kMaxLines = 8, kMaxChars = 90;
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < message.size() && lines.size() < kMaxLines) {
    size_t cut = message.find(": ", from);
    std::string part = message.substr(from, cut == std::string::npos ? cut : cut - from);
    if (part.size() > kMaxChars) part = part.substr(0, kMaxChars - 3) + "...";
    lines.push_back(part);
    from = cut == std::string::npos ? message.size() : cut + 2;
  }
  return lines;
}

}  // namespace

std::vector<rh::gl::OverlayItem> ErrorScreenDrawing(const std::string& message) {
  const glm::vec4 text{0.90f, 0.91f, 0.94f, 1.0f};
  std::vector<rh::gl::OverlayItem> d = {
      {{0, 0}, {1920, 1080}, {0.08f, 0.05f, 0.05f, 1.0f}, {}, 0.0f},
      {{0, 380}, {1920, 12}, {0.80f, 0.22f, 0.16f, 1.0f}, {}, 0.0f},
      {{0, 300}, {}, {1.0f, 0.55f, 0.45f, 1.0f}, "The game cannot go on", 64.0f},
  };
  float y = 180.0f;
  for (const std::string& line : Lines(message)) {
    d.push_back({{0, y}, {}, text, line, 32.0f});
    y -= 52.0f;
  }
  d.push_back({{0, -380}, {}, text, "Close the window or press Esc to quit", 36.0f});
  return d;
}

}  // namespace rockhaul
