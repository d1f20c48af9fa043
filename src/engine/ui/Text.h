#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// A line of UI text. Position is the object's local position in canvas units (centre).
class Text : public Component {
 public:
  static constexpr std::string_view kName = "Text";
  std::string text;
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  float fontSize = 48.0f;
  // 0 left, 1 centre, 2 right of the object's position.
  int alignment = 1;

  static void Describe(ClassBuilder<Text>& c);
};

// The room a text has to be drawn in, in its own canvas units: what is left of the rectangle of
// the Image or Button on its object, or else on its parent, around the text's anchor, less a
// margin at the sides. None when the text stands on its own or its anchor lies outside that
// rectangle (a caption beside a button).
std::optional<glm::vec2> TextRoom(const Text& text);

// The smallest share of its own size a text is shrunk to, to fit its room: smaller would not
// be read; a text that needs more is too long for its box.
inline constexpr float kMinTextFit = 0.6f;

// The size to draw a text at so that `extent` (its size at `fontSize`) fits `room`: the font
// size itself when it fits, never below kMinTextFit of it.
float FitFontSize(float fontSize, glm::vec2 extent, glm::vec2 room);

// The most characters of one text that are laid out: a text from anywhere (saved progress, a
// scenario) can then take neither the frame's time nor its memory.
inline constexpr size_t kMaxTextGlyphs = 4096;

// The start of UTF-8 text holding at most `maxGlyphs` characters (code points), cut between
// characters; the whole text when it is shorter.
std::string_view FirstGlyphs(std::string_view utf8, size_t maxGlyphs);

}  // namespace rh
