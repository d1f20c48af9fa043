#include "engine/render/gl/WindowSettings.h"

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/JsonReader.h"

namespace rh::gl {

namespace fs = std::filesystem;

namespace {

// Larger than any screen, smaller than a garbage number that would make SDL fail.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 16384;

bool Sane(int side) {
  return side >= kMinSide && side <= kMaxSide;
}

constexpr std::pair<WindowSettings::Quality, std::string_view> kQualityNames[] = {
    {WindowSettings::Quality::kHigh, "high"},
    {WindowSettings::Quality::kLow, "low"},
};

// The quality named in `doc`; absent (as earlier builds wrote the file) is the automatic one.
// False when it names none we know.
bool ParseQuality(const JsonDocument& doc, WindowSettings::Quality& out) {
  out = WindowSettings::Quality::kAutomatic;
  const JsonValue* quality = doc.root().Find("quality");
  if (!quality) return true;
  if (!quality->is(JsonValue::Type::String)) return false;
  for (const auto& [q, name] : kQualityNames)
    if (quality->string() == name) out = q;
  return out != WindowSettings::Quality::kAutomatic || quality->string() == "auto";
}

// The settings in `text`, when it holds all three with sane sizes; `badQuality` when its
// quality is not one we know.
bool Parse(std::string_view text, WindowSettings& out, bool& badQuality) {
  JsonDocument doc;
  JsonError error;
  if (!ReadJson(text, doc, error)) return false;
  const JsonValue* width = doc.root().Find("width");
  const JsonValue* height = doc.root().Find("height");
  const JsonValue* fullScreen = doc.root().Find("fullScreen");
  if (!width || !width->IsInteger() || !height || !height->IsInteger() || !fullScreen ||
      !fullScreen->is(JsonValue::Type::Boolean))
    return false;
  WindowSettings read{width->As<int>(), height->As<int>(), fullScreen->boolean};
  if (!Sane(read.width) || !Sane(read.height)) return false;
  badQuality = !ParseQuality(doc, read.quality);
  out = read;
  return true;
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
  // A few numbers; anything near this size is not ours.
  constexpr uint64_t kMaxBytes = 64 * 1024;
  std::string text, error;
  if (!ReadRegularFile(file, kMaxBytes, text, error)) {
    Log::Write("window settings: " + file.string() + ": " + error + "; using the default window");
    return s;
  }
  bool badQuality = false;
  if (Parse(text, s, badQuality)) {
    if (badQuality)
      Log::Write("window settings: " + file.string() +
                 ": quality is \"auto\", \"high\" or \"low\"; choosing it by the frame time");
    return s;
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
    // Keys in order, as earlier builds wrote them.
    out << "{\n  \"fullScreen\": " << (fullScreen ? "true" : "false")
        << ",\n  \"height\": " << height;
    // Only a choice the player made; the automatic one leaves the file as it always was.
    for (const auto& [q, name] : kQualityNames)
      if (quality == q) out << ",\n  \"quality\": \"" << name << "\"";
    out << ",\n  \"width\": " << width << "\n}\n";
    if (!out.flush()) return false;
  }
  fs::rename(temp, file, ec);
  return !ec;
}

}  // namespace rh::gl
