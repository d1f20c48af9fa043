#include "engine/render/gl/WindowSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace rh::gl {

namespace fs = std::filesystem;

namespace {

// Larger than any screen, smaller than a garbage number that would make SDL fail.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 16384;

bool Sane(int side) {
  return side >= kMinSide && side <= kMaxSide;
}

}  // namespace

fs::path WindowSettings::DefaultFile(std::string_view program) {
  const fs::path dir = paths::ConfigDir(program);
  return dir.empty() ? fs::path{} : dir / "window.json";
}

WindowSettings WindowSettings::Load(const fs::path& file) {
  WindowSettings s;
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return s;
  std::ifstream in(file, std::ios::binary);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  bool ok = j.is_object() && j.contains("width") && j["width"].is_number_integer() &&
            j.contains("height") && j["height"].is_number_integer() && j.contains("fullScreen") &&
            j["fullScreen"].is_boolean();
  if (ok) {
    WindowSettings read{j["width"].get<int>(), j["height"].get<int>(), j["fullScreen"].get<bool>()};
    ok = Sane(read.width) && Sane(read.height);
    if (ok) return read;
  }
  Log::Write("window settings: " + file.string() + " is damaged; using the default window");
  return s;
}

bool WindowSettings::Save(const fs::path& file) const {
  if (file.empty()) return false;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Written aside and renamed over, so a crash mid-write leaves the old file whole.
  fs::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    nlohmann::json j = {{"width", width}, {"height", height}, {"fullScreen", fullScreen}};
    out << j.dump(2) << '\n';
    if (!out.flush()) return false;
  }
  fs::rename(temp, file, ec);
  return !ec;
}

}  // namespace rh::gl
