#include "engine/ui/Text.h"

namespace rh {

std::string_view FirstGlyphs(std::string_view utf8, size_t maxGlyphs) {
  size_t glyphs = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // A continuation byte (10xxxxxx) belongs to the character before it.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (glyphs++ == maxGlyphs) return utf8.substr(0, i);
  }
  return utf8;
}

void Text::Describe(ClassBuilder<Text>& c) {
  c.field("text", &Text::text)
      .field("colour", &Text::colour)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment);
}

}  // namespace rh
