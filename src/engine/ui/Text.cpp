/*
 * Works out how much of a long text to lay out, how much room a label has in its box and how far
 * its font shrinks to fit. The helpers share no state; the room from TextRoom is in the form
 * FitFontSize takes.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace rh {

std::string_view FirstGlyphs(std::string_view utf8, size_t maxGlyphs) {
  size_t glyphs = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // A continuation byte (10xxxxxx) belongs to the character before it.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    // Compares before counting, so the cut falls on the first byte of the character that is one
    // too many: "abc" with a limit of 2 returns "ab" at i = 2.
    if (glyphs++ == maxGlyphs) return utf8.substr(0, i);
  }
  return utf8;
}

namespace {

// Keeps a label off the very edge of its button.
constexpr float kSideMargin = 12.0f;

std::optional<glm::vec2> BoxOf(const GameObject& o) {
  if (auto* image = o.GetComponent<Image>()) return image->size;
  if (auto* button = o.GetComponent<Button>()) return button->size;
  return std::nullopt;
}

}  // namespace

std::optional<glm::vec2> TextRoom(const Text& text) {
  const GameObject& own = text.gameObject();
  glm::vec2 anchor{0.0f};
  std::optional<glm::vec2> box = BoxOf(own);
  if (!box && own.parent()) {
    box = BoxOf(*own.parent());
    anchor = glm::vec2(own.transform().localPosition);
  }
  if (!box) return std::nullopt;
  const glm::vec2 half = *box / 2.0f;
  if (std::abs(anchor.x) > half.x || std::abs(anchor.y) > half.y) return std::nullopt;
  float width = 0.0f;
  switch (text.alignment) {
    case 0:
      width = half.x - anchor.x;
      break;  // runs right from the anchor
    case 2:
      width = half.x + anchor.x;
      break;  // runs left
    default:
      // Centred text grows both ways, so the nearer edge sets the limit: in a box 200 wide with
      // the anchor at x = 30, 2 * (100 - 30) = 140, less 24 of margins leaves 116.
      width = 2.0f * (half.x - std::abs(anchor.x));
      break;
  }
  const float sides = text.alignment == 0 || text.alignment == 2 ? kSideMargin : 2.0f * kSideMargin;
  return glm::vec2{std::max(width - sides, 0.0f), 2.0f * (half.y - std::abs(anchor.y))};
}

float FitFontSize(float fontSize, glm::vec2 extent, glm::vec2 room) {
  float fit = 1.0f;
  if (extent.x > room.x) fit = std::min(fit, room.x / extent.x);
  if (extent.y > room.y) fit = std::min(fit, room.y / extent.y);
  // A text 300 wide at size 48 in a room of 200 is drawn at 32; in a room of 150 the share 0.5 is
  // raised to 0.6, so it gets 28.8 and still overflows.
  return fontSize * std::max(fit, kMinTextFit);
}

void Text::Describe(ClassBuilder<Text>& c) {
  c.field("text", &Text::text)
      .field("colour", &Text::colour)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment);
}

}  // namespace rh
