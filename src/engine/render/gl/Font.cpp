/*
 * Reads a TrueType file and bakes it with stb_truetype into atlases, one for each size step, on
 * which text is laid out and measured. Atlas finds or bakes the one for a size; Layout decodes
 * UTF-8, moves a pen from glyph to glyph and gives quads or just a width. Measure and
 * DrawnFontSize build on that width to shrink text into its room.
 */
#include "engine/render/gl/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/ui/Text.h"

namespace rh::gl {

namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;

}  // namespace

char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  // The lead byte tells how many bytes follow: one after 0xC3, two after 0xE2, three after 0xF0. A
  // stray continuation byte, or a sequence cut off by the end of the text, yields U+FFFD with just
  // the first byte used up.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return 0xFFFD;
  // Keeps the payload bits of the lead byte: for C3 A9 that is 3, and 3 * 64 + 0x29 gives 0xE9.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    unsigned char b = byte(i);
    // This byte is not stepped over, so the next call reads it as a possible start.
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t c) const {
  if (c >= 32 && c <= 126) return &ascii_[c - 32];
  if (c >= 160 && c <= 255) return &latin1_[c - 160];
  return nullptr;
}

float FontAtlas::Layout(std::string_view line, std::vector<Quad>* out) const {
  float pen = 0.0f;
  for (size_t i = 0; i < line.size();) {
    const Glyph* g = Find(NextCodePoint(line, i));
    if (!g) g = Find(U'?');
    // A glyph without pixels, such as the space, adds no quad but still moves the pen.
    if (out && g->x1 > g->x0) {
      out->push_back({{pen + g->xoff, g->yoff},
                      {pen + g->xoff2, g->yoff2},
                      {g->x0 / static_cast<float>(width_), g->y0 / static_cast<float>(height_)},
                      {g->x1 / static_cast<float>(width_), g->y1 / static_cast<float>(height_)}});
    }
    pen += g->advance;
  }
  return pen;
}

glm::vec2 FontAtlas::Measure(std::string_view utf8, float fontSize) const {
  if (pixelSize_ <= 0.0f) return {0.0f, 0.0f};
  const float unit = fontSize / pixelSize_;
  const std::vector<std::string_view> lines = SplitLines(utf8);
  float widest = 0.0f;
  for (std::string_view line : lines) widest = std::max(widest, Layout(line, nullptr));
  // SplitLines returns at least one line, so the subtraction cannot wrap; the last line adds no
  // gap below it.
  const float block = (ascent_ - descent_) + lineHeight() * static_cast<float>(lines.size() - 1);
  return glm::vec2{widest, block} * unit;
}

float DrawnFontSize(Font& font, const Text& text, float uiScale) {
  float size = text.fontSize;
  const std::optional<glm::vec2> room = TextRoom(text);
  if (!room || size <= 0.0f) return size;
  const std::string_view shown = FirstGlyphs(text.text, kMaxTextGlyphs);
  // Twice: the smaller size is baked afresh and may measure a little wider.
  for (int pass = 0; pass < 2; ++pass) {
    // The measure is scaled back up to the text's own size, which FitFontSize is given: at 15
    // instead of 20, by 4/3.
    const glm::vec2 full = font.Atlas(size * uiScale).Measure(shown, size) * (text.fontSize / size);
    size = FitFontSize(text.fontSize, full, *room);
  }
  return size;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t nl; (nl = text.find('\n')) != std::string_view::npos; text.remove_prefix(nl + 1))
    lines.push_back(text.substr(0, nl));
  lines.push_back(text);
  return lines;
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto font = std::make_unique<Font>();
  font->ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (font->ttf_.empty() || !stbtt_InitFont(&info, font->ttf_.data(), 0)) return nullptr;
  return font;
}

const FontAtlas& Font::Atlas(float pixelSize) {
  // Atlases come in a few sizes (each about 12% above the last), the next one up serving: text
  // that grows in a tween would otherwise bake one atlas for every pixel size it passes through.
  int wanted = std::clamp(static_cast<int>(std::lround(pixelSize)), kMinPixels, kMaxPixels);
  // A wish for 25 climbs from 4 through 20, 22 and 24 and ends at 27.
  int px = kMinPixels;
  while (px < wanted) px = std::min(kMaxPixels, std::max(px + 1, px * 9 / 8));
  // The map owns the atlases through pointers, so a returned reference stays valid while other
  // sizes are added.
  auto& slot = atlases_[px];
  if (slot) return *slot;

  auto atlas = std::make_unique<FontAtlas>();
  stbtt_fontinfo info;
  stbtt_InitFont(&info, ttf_.data(), 0);
  float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(px));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  atlas->pixelSize_ = static_cast<float>(px);
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  atlas->descent_ = static_cast<float>(descent) * scale;
  atlas->lineGap_ = static_cast<float>(gap) * scale;

  std::vector<stbtt_packedchar> ascii(95), latin1(96);
  stbtt_pack_range ranges[2] = {};
  ranges[0] = {static_cast<float>(px), 32, nullptr, 95, ascii.data(), 0, 0};
  ranges[1] = {static_cast<float>(px), 160, nullptr, 96, latin1.data(), 0, 0};
  // Grow the atlas until every glyph fits.
  for (int side = 256;; side *= 2) {
    atlas->width_ = atlas->height_ = side;
    // Cleared for each new side, or glyphs of the smaller try would be left between the new ones.
    atlas->pixels_.assign(static_cast<size_t>(side) * side, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas->pixels_.data(), side, side, 0, 1, nullptr)) break;
    bool fits = stbtt_PackFontRanges(&pack, ttf_.data(), 0, ranges, 2) != 0;
    stbtt_PackEnd(&pack);
    if (fits || side >= 8192) break;
  }
  auto convert = [](const std::vector<stbtt_packedchar>& in, std::vector<FontAtlas::Glyph>& out) {
    for (const auto& c : in)
      out.push_back({c.x0 * 1.0f, c.y0 * 1.0f, c.x1 * 1.0f, c.y1 * 1.0f, c.xoff, c.yoff, c.xoff2,
                     c.yoff2, c.xadvance});
  };
  convert(ascii, atlas->ascii_);
  convert(latin1, atlas->latin1_);
  slot = std::move(atlas);
  return *slot;
}

}  // namespace rh::gl
