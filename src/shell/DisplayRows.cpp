/*
 * Turns presses on the settings rows into changes of the host's display options. Each press copies
 * the current options, alters one value and hands the whole set to Change, which reads the options
 * back from the host so that the labels show what is in force. Update compares the host's options
 * with those last shown and redraws the labels when they differ, which catches changes made
 * outside this screen.
 */
#include "shell/DisplayRows.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace rockhaul {

namespace {

constexpr int kVolumeStep = 10;
// Common 16:9 sizes that fit the screens the game is played on.
constexpr glm::ivec2 kSizes[] = {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}};

// The order of the rows is the order of the presses: AUTO, HIGH, LOW, then AUTO again.
constexpr std::pair<display::Quality, std::string_view> kQualities[] = {
    {display::Quality::kAutomatic, "AUTO"},
    {display::Quality::kHigh, "HIGH"},
    {display::Quality::kLow, "LOW"},
};

std::string_view QualityName(display::Quality q) {
  for (const auto& [quality, name] : kQualities)
    if (quality == q) return name;
  return "AUTO";
}

// The next size up from the window's, the smallest after the largest (or after one the player
// dragged the window to beyond them).
glm::ivec2 SizeAfter(glm::ivec2 size) {
  // Takes the first larger entry, by width and then height, so kSizes must stay in ascending
  // order. 1280 x 720 leads to 1600 x 900, a dragged 1000 x 700 to 1280 x 720, and 1920 x 1080
  // finds nothing larger and wraps to 960 x 540.
  for (glm::ivec2 s : kSizes)
    if (s.x > size.x || (s.x == size.x && s.y > size.y)) return s;
  return kSizes[0];
}

void Say(const rh::Ref<rh::GameObject>& label, const std::string& text) {
  // An unset label, or one without a Text, is skipped.
  if (!label) return;
  if (auto* t = label->GetComponent<rh::Text>()) t->text = text;
}

}  // namespace

void DisplayRows::Awake() {
  if (windowRows) windowRows->SetActive(display::GetHost().HasWindow());
  // Fills shown_ as well as the labels, so that Update has real options to compare with.
  Show(display::GetHost().Current());
}

void DisplayRows::Update() {
  const display::Options now = display::GetHost().Current();
  if (now != shown_) Show(now);
}

void DisplayRows::VolumeDown() {
  display::Options o = display::GetHost().Current();
  // The limit makes a volume of 5 go to 0 rather than -5.
  o.volume = std::max(0, o.volume - kVolumeStep);
  Change(o);
}

void DisplayRows::VolumeUp() {
  display::Options o = display::GetHost().Current();
  o.volume = std::min(100, o.volume + kVolumeStep);
  Change(o);
}

void DisplayRows::NextQuality() {
  display::Options o = display::GetHost().Current();
  auto at = std::find_if(std::begin(kQualities), std::end(kQualities),
                         [&](const auto& row) { return row.first == o.quality; });
  // The end test must come before std::next, which may not step past the end. A quality that is
  // not in the table starts again at the first row.
  o.quality = (at == std::end(kQualities) || std::next(at) == std::end(kQualities))
                  ? kQualities[0].first
                  : std::next(at)->first;
  Change(o);
}

void DisplayRows::SwitchFullScreen() {
  // Hiding the rows does not stop a call by other means, so the action checks for a window itself.
  if (!display::GetHost().HasWindow()) return;
  display::Options o = display::GetHost().Current();
  o.fullScreen = !o.fullScreen;
  Change(o);
}

void DisplayRows::NextSize() {
  if (!display::GetHost().HasWindow()) return;
  display::Options o = display::GetHost().Current();
  o.windowSize = SizeAfter(o.windowSize);
  Change(o);
}

void DisplayRows::Change(const display::Options& options) {
  // The qualifier matters: a plain Change would call this method again without end.
  display::Change(options);
  Show(display::GetHost().Current());
}

void DisplayRows::Show(const display::Options& o) {
  // Recorded so that Update stays quiet until the host's options change again.
  shown_ = o;
  Say(volumeLabel, std::to_string(o.volume) + "%");
  Say(qualityLabel, std::string(QualityName(o.quality)));
  Say(fullScreenLabel, o.fullScreen ? "FULL SCREEN" : "WINDOW");
  Say(sizeLabel, std::to_string(o.windowSize.x) + " x " + std::to_string(o.windowSize.y));
}

void DisplayRows::Describe(rh::ClassBuilder<DisplayRows>& c) {
  c.field("volumeLabel", &DisplayRows::volumeLabel)
      .required()
      .field("qualityLabel", &DisplayRows::qualityLabel)
      .required()
      .field("windowRows", &DisplayRows::windowRows)
      .required()
      .field("fullScreenLabel", &DisplayRows::fullScreenLabel)
      .required()
      .field("sizeLabel", &DisplayRows::sizeLabel)
      .required()
      .method("VolumeDown", &DisplayRows::VolumeDown)
      .method("VolumeUp", &DisplayRows::VolumeUp)
      .method("NextQuality", &DisplayRows::NextQuality)
      .method("SwitchFullScreen", &DisplayRows::SwitchFullScreen)
      .method("NextSize", &DisplayRows::NextSize);
}

}  // namespace rockhaul
