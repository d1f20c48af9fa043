#include "engine/render/gl/WindowSettings.h"

#include <cctype>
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

// Hint names are plain words, so the file needs no escaping.
bool PlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

// The volume in `doc`; absent is full volume. False when it is not a whole per cent.
bool ParseVolume(const JsonDocument& doc, int& out) {
  out = WindowSettings::kFullVolume;
  const JsonValue* volume = doc.root().Find("volume");
  if (!volume) return true;
  if (!volume->IsInteger()) return false;
  const int64_t v = volume->As<int64_t>();
  if (v < 0 || v > WindowSettings::kFullVolume) return false;
  out = static_cast<int>(v);
  return true;
}

// The names of the key hints already shown; absent is none. False when it is not a list of
// names.
bool ParseKeyHints(const JsonDocument& doc, std::vector<std::string>& out) {
  out.clear();
  const JsonValue* hints = doc.root().Find("keyHints");
  if (!hints) return true;
  if (!hints->is(JsonValue::Type::Array)) return false;
  std::vector<std::string> read;
  for (const JsonValue& name : *hints) {
    if (!name.is(JsonValue::Type::String) || !PlainName(name.string())) return false;
    read.emplace_back(name.string());
  }
  out = std::move(read);
  return true;
}

// What is wrong with the optional keys of a file whose sizes are sound.
struct OptionalFaults {
  bool quality = false, volume = false, keyHints = false;
};

// The settings in `text`, when it holds all three with sane sizes; `faults` names the
// optional keys that hold nothing we can use.
bool Parse(std::string_view text, WindowSettings& out, OptionalFaults& faults) {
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
  faults.quality = !ParseQuality(doc, read.quality);
  faults.volume = !ParseVolume(doc, read.volume);
  faults.keyHints = !ParseKeyHints(doc, read.keyHints);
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
  OptionalFaults faults;
  if (Parse(text, s, faults)) {
    const std::string where = "window settings: " + file.string();
    if (faults.quality)
      Log::Write(where +
                 ": quality is \"auto\", \"high\" or \"low\"; choosing it by the frame time");
    if (faults.volume)
      Log::Write(where + ": volume is a whole number from 0 to 100; playing at full volume");
    if (faults.keyHints)
      Log::Write(where + ": keyHints is a list of control names; showing every hint again");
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
    // Only a choice the player made; the defaults leave the file as it always was.
    if (!keyHints.empty()) {
      out << ",\n  \"keyHints\": [";
      const char* comma = "";
      for (const std::string& name : keyHints)
        if (PlainName(name)) out << std::exchange(comma, ", ") << '"' << name << '"';
      out << "]";
    }
    for (const auto& [q, name] : kQualityNames)
      if (quality == q) out << ",\n  \"quality\": \"" << name << "\"";
    if (volume != kFullVolume) out << ",\n  \"volume\": " << volume;
    out << ",\n  \"width\": " << width << "\n}\n";
    if (!out.flush()) return false;
  }
  fs::rename(temp, file, ec);
  return !ec;
}

}  // namespace rh::gl
