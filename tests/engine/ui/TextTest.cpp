// How much of a text is laid out: at most a number of characters, never half of one.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"

namespace rh {
namespace {

TEST(FirstGlyphs, CutsBetweenCharactersAfterTheLimit) {
  struct Case {
    std::string text;
    size_t max;
    std::string kept;
  };
  const Case cases[] = {
      {"TIME UP", 100, "TIME UP"},
      {"TIME UP", 4, "TIME"},
      {"TIME UP", 0, ""},
      {"", 3, ""},
      {"caf\xC3\xA9s", 4, "caf\xC3\xA9"},               // two-byte é kept whole
      {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},  // three-byte euro signs
      {"a\xF0\x9F\x9A\x9A"
       "b",
       2, "a\xF0\x9F\x9A\x9A"},  // a four-byte character
      {"ab\ncd", 3, "ab\n"},     // a line break counts as one
      {"\x80\x80"
       "ab",
       1,
       "\x80\x80"
       "a"},  // stray continuation bytes go with nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.max));
    EXPECT_EQ(FirstGlyphs(c.text, c.max), c.kept);
  }
  const std::string huge(50'000'000, 'x');
  EXPECT_EQ(FirstGlyphs(huge, kMaxTextGlyphs).size(), kMaxTextGlyphs);
}

}  // namespace
}  // namespace rh
