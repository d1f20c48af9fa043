// How much of a text is laid out: at most a number of characters, never half of one; and the
// room a label has on the box it sits on, and the size that fits it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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

TEST(TextRoom, IsTheBoxAroundTheLabelsAnchorLessTheSides) {
  RegisterUiComponents();
  Engine engine;
  GameObject& button = engine.CreateObject("Button");
  button.AddComponent<Button>().size = {300, 100};
  GameObject& image = engine.CreateObject("Panel");
  image.AddComponent<Image>().size = {400, 200};
  image.AddComponent<Text>();  // text on the box's own object
  GameObject& free = engine.CreateObject("Title");
  free.AddComponent<Text>();
  struct Case {
    const char* what;
    GameObject* parent;
    glm::vec2 at;
    int alignment;
    std::optional<glm::vec2> room;
  } cases[] = {
      {"centred on a button", &button, {0, 0}, 1, glm::vec2{276, 100}},
      {"off to one side", &button, {-50, 20}, 1, glm::vec2{176, 60}},
      {"running right from the anchor", &button, {-100, 0}, 0, glm::vec2{238, 100}},
      {"running left from the anchor", &button, {100, 0}, 2, glm::vec2{238, 100}},
      {"a caption under the button", &button, {0, -80}, 1, std::nullopt},
      {"on a parent with no box", &free, {0, 0}, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    GameObject& label = c.parent->CreateChild("Label");
    label.transform().localPosition = {c.at, 0};
    auto& text = label.AddComponent<Text>();
    text.alignment = c.alignment;
    const std::optional<glm::vec2> room = TextRoom(text);
    ASSERT_EQ(room.has_value(), c.room.has_value()) << c.what;
    if (room) {
      EXPECT_FLOAT_EQ(room->x, c.room->x) << c.what;
      EXPECT_FLOAT_EQ(room->y, c.room->y) << c.what;
    }
  }
  std::optional<glm::vec2> own = TextRoom(*image.GetComponent<Text>());
  ASSERT_TRUE(own);
  EXPECT_FLOAT_EQ(own->x, 376);
  EXPECT_EQ(TextRoom(*free.GetComponent<Text>()), std::nullopt);
}

TEST(FitFontSize, ShrinksALongLabelToItsRoomButNotPastReading) {
  struct Case {
    const char* what;
    glm::vec2 extent;
    float size;
  } cases[] = {
      {"fits", {200, 40}, 40},
      {"exactly fits", {300, 100}, 40},
      {"too wide", {400, 40}, 30},
      {"too high", {200, 160}, 25},
      {"too wide and too high: the tighter wins", {480, 125}, 25},
      {"far too wide: kept readable", {3000, 40}, 40 * kMinTextFit},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(FitFontSize(40, c.extent, {300, 100}), c.size) << c.what;
}

}  // namespace
}  // namespace rh
