#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace rh {
class Text;
}

namespace rh::gl {

// One font baked at one pixel size into a single-channel atlas: printable ASCII and Latin-1.
// The size is the height from the highest ascender to the lowest descender, so a line of text
// of size N takes N pixels.
class FontAtlas {
 public:
  // A glyph's rectangle in pixels (x right, y down, origin on the baseline at the pen) and
  // its atlas coordinates.
  struct Quad {
    glm::vec2 p0, p1;
    glm::vec2 uv0, uv1;
  };

  FontAtlas() = default;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<unsigned char>& pixels() const { return pixels_; }
  float pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative, below the baseline
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

  // Lays one line out from a pen at 0; returns its advance. Characters outside the atlas
  // show as '?'.
  float Layout(std::string_view utf8Line, std::vector<Quad>* out) const;
  // The size of text drawn `fontSize` units high with this atlas, lines split at '\n': the
  // widest line's advance by the height of the block of lines, in the same units.
  glm::vec2 Measure(std::string_view utf8, float fontSize) const;

 private:
  friend class Font;
  struct Glyph {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff, xoff2, yoff2, advance;
  };
  const Glyph* Find(char32_t c) const;

  int width_ = 0, height_ = 0;
  std::vector<unsigned char> pixels_;
  float pixelSize_ = 0.0f, ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
  std::vector<Glyph> ascii_;   // 32..126
  std::vector<Glyph> latin1_;  // 160..255
};

// A TrueType file and its atlases, baked on first use of a size.
class Font {
 public:
  // Empty when the file cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file);

  // The atlas for a size in pixels (rounded, kept within a sane range).
  const FontAtlas& Atlas(float pixelSize);

 private:
  std::vector<unsigned char> ttf_;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

// The size a UI text is drawn at on a canvas of `uiScale` pixels a unit: its own, or smaller
// so that it fits its room (see TextRoom).
float DrawnFontSize(Font& font, const Text& text, float uiScale);

// The lines of a text, split at '\n'.
std::vector<std::string_view> SplitLines(std::string_view text);

// The next code point of UTF-8 text; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace rh::gl
