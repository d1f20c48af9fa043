#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rh::gl {

// The window's size and full-screen state, the drawing quality, the sound volume and which
// key hints were shown, kept between runs in a small file of their own (they belong to this
// machine and its keyboard, not to the player's progress).
struct WindowSettings {
  // How the scene is drawn: chosen by the measured frame time, or always high or low.
  enum class Quality { kAutomatic, kHigh, kLow };

  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  Quality quality = Quality::kAutomatic;
  int volume = kFullVolume;  // per cent
  // The controls whose key hint was shown, by name, in the order they were.
  std::vector<std::string> keyHints{};
  static constexpr int kFullVolume = 100;
  bool operator==(const WindowSettings&) const = default;

  // window.json in the program's configuration directory (paths::ConfigDir); empty when there
  // is none, and then nothing is read or kept.
  static std::filesystem::path DefaultFile(std::string_view program);
  // The saved settings; the defaults when the file is missing, and also, with one log line,
  // when it is damaged or holds sizes no window can have. A quality it does not know is a log
  // line of its own and the automatic choice, a volume that is not a whole number from 0 to 100
  // one of its own and full volume, key hints that are not a list of names one of their own and
  // none shown; the sizes stand.
  static WindowSettings Load(const std::filesystem::path& file);
  // Writes the file (making its directory), replacing it whole; false when that fails.
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace rh::gl
