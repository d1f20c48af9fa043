/*
 * Checks ReadJson from several sides: valid texts must give the same tree as nlohmann's parser,
 * malformed ones must fail with a given line, column and description, and input that is cut short
 * or nested too deeply must be refused. Same walks both trees together and carries the path along,
 * so that a mismatch names its place, such as $.c.z[1]. The two tables hold the cases, and their
 * tests loop over them with the text as trace. The last test goes through SceneFiles, to see the
 * position reach the message for a scene file.
 */
#include "engine/data/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"

namespace rh {
namespace {

using nlohmann::json;
using Type = JsonValue::Type;

// nlohmann's parser as a second opinion: the same kinds, values, keys and key order. Kinds are
// compared exactly (nlohmann's == calls 1, 1u and 1.0 equal, a scene's codecs do not), and floats
// bitwise, so that -0.0 and 0.0 differ.
::testing::AssertionResult Same(const JsonValue& ours, const json& theirs,
                                const std::string& at = "$") {
  // A kind added to JsonValue needs a row here and a case in the switch below; without both, Same
  // cannot report success for it.
  static const std::pair<Type, json::value_t> kKinds[] = {
      {Type::Null, json::value_t::null},
      {Type::Boolean, json::value_t::boolean},
      {Type::Integer, json::value_t::number_integer},
      {Type::Unsigned, json::value_t::number_unsigned},
      {Type::Float, json::value_t::number_float},
      {Type::String, json::value_t::string},
      {Type::Array, json::value_t::array},
      {Type::Object, json::value_t::object}};
  auto fail = [&] { return ::testing::AssertionFailure() << at << ": " << theirs.dump() << ", "; };
  // Every row is tested, not just the matching one: ours must be the kind nlohmann has and no
  // other. For 7 nlohmann has an unsigned, so a reader that calls it Integer fails on the Integer
  // row.
  for (auto [type, value] : kKinds)
    if (ours.is(type) != (theirs.type() == value)) return fail() << "other kind";
  switch (ours.type) {
    case Type::Null:
      return ::testing::AssertionSuccess();
    case Type::Boolean:
      if (ours.boolean != theirs.get<bool>()) return fail() << ours.boolean;
      return ::testing::AssertionSuccess();
    case Type::Integer:
      if (ours.integer != theirs.get<int64_t>()) return fail() << ours.integer;
      return ::testing::AssertionSuccess();
    case Type::Unsigned:
      if (ours.uinteger != theirs.get<uint64_t>()) return fail() << ours.uinteger;
      return ::testing::AssertionSuccess();
    case Type::Float: {
      double d = theirs.get<double>();
      // != finds -0.0 and 0.0 equal, so the sign bit is compared separately.
      if (ours.number != d || std::signbit(ours.number) != std::signbit(d))
        return fail() << ours.number;
      return ::testing::AssertionSuccess();
    }
    case Type::String:
      if (ours.string() != theirs.get_ref<const std::string&>()) return fail() << ours.string();
      return ::testing::AssertionSuccess();
    case Type::Array:
      if (ours.size != theirs.size()) return fail() << ours.size << " elements";
      for (uint32_t i = 0; i < ours.size; ++i)
        if (auto r = Same(ours.elements[i], theirs[i], at + "[" + std::to_string(i) + "]"); !r)
          return r;
      return ::testing::AssertionSuccess();
    case Type::Object: {
      if (ours.size != theirs.size()) return fail() << ours.size << " members";
      // nlohmann's default object is a sorted map, so stepping its iterator beside the index
      // demands that members is sorted by key and holds each key once.
      auto it = theirs.begin();
      for (uint32_t i = 0; i < ours.size; ++i, ++it) {
        const JsonMember& m = ours.members[i];
        if (m.key != it.key()) return fail() << "key " << m.key;
        if (auto r = Same(m.value, it.value(), at + "." + it.key()); !r) return r;
      }
      return ::testing::AssertionSuccess();
    }
  }
  return fail() << "unknown kind";
}

// Texts both parsers accept. The long integers sit where the kind changes: 18446744073709551615 is
// the largest unsigned and one more becomes a float, -9223372036854775808 is the smallest integer
// and one less becomes a float. 1e-400 is too small for a double yet no error, whereas 1e400 is
// one in the malformed table.
const char* const kValid[] = {
    // numbers
    "0",
    "-0",
    "7",
    "-7",
    "123456789",
    "-9223372036854775808",
    "-9223372036854775809",
    "9223372036854775807",
    "9223372036854775808",
    "18446744073709551615",
    "18446744073709551616",
    "1.5",
    "-0.0",
    "0.1",
    "3.141592653589793",
    "1e3",
    "1E3",
    "1e+3",
    "-2.5e-3",
    "6.02214076e23",
    "4.9e-324",
    "2.2250738585072014e-308",
    "1.7976931348623157e308",
    "1e-400",
    "-1e-400",
    "[1, -1, 1.0, 1e0, 100000000000000000000]",
    // strings
    R"("")",
    R"("plain")",
    R"("\" \\ \/ \b \f \n \r \t")",
    R"("\u0041\u00e9\u20AC")",
    R"("\u0000 inside")",
    R"("\ud83d\ude00 and \uD834\uDD1E")",
    "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
    R"("a long string that does not fit in a small buffer, with an escape \n at the end")",
    // literals and containers
    "true",
    "false",
    "null",
    "[]",
    "{}",
    "[[]]",
    "[{}]",
    "{\"a\": []}",
    "{\"a\": {}}",
    " \t\r\n [ 1 , 2 ] \n ",
    "\xEF\xBB\xBF{\"bom\": 1}",
    R"({"b": 1, "a": 2, "c": {"z": [1, {"y": null}], "x": "s"}})",
    R"({"same": 1, "other": 2, "same": 3})",
    R"({"\u0061": "escaped key", "b": [true, false, null, "x", 2, -3, 4.5]})",
    R"([[[[[[[[[[["deep"]]]]]]]]]]])",
};

TEST(JsonReader, ReadsWhatNlohmannReads) {
  for (const char* text : kValid) {
    SCOPED_TRACE(text);
    JsonDocument ours;
    JsonError error;
    ASSERT_TRUE(ReadJson(text, ours, error)) << error.Message();
    EXPECT_TRUE(Same(ours.root(), json::parse(text)));
  }
}

TEST(JsonReader, DocumentKeepsKindsKeysAndStrings) {
  JsonDocument doc;
  JsonError error;
  // Keys out of order and one repeated: z, a, m, a must come out as a, m, z.
  const std::string text = R"({"z": -1, "a": 18446744073709551615, "m": [2.5, "t\u00e9"], "a": 3})";
  ASSERT_TRUE(ReadJson(text, doc, error)) << error.Message();
  const JsonValue& root = doc.root();
  ASSERT_TRUE(root.is(JsonValue::Type::Object));
  ASSERT_EQ(root.size, 3u);  // the repeated key once
  EXPECT_EQ(root.members[0].key, "a");
  EXPECT_EQ(root.members[1].key, "m");
  EXPECT_EQ(root.members[2].key, "z");
  // The second "a" wins and brings its own kind: 3 has no minus sign, so it is Unsigned although
  // it would fit an int64_t.
  ASSERT_TRUE(root.Find("a")->is(JsonValue::Type::Unsigned));
  EXPECT_EQ(root.Find("a")->uinteger, 3u);
  ASSERT_TRUE(root.Find("z")->is(JsonValue::Type::Integer));
  EXPECT_EQ(root.Find("z")->integer, -1);
  const JsonValue* m = root.Find("m");
  ASSERT_TRUE(m && m->is(JsonValue::Type::Array));
  ASSERT_EQ(m->size, 2u);
  EXPECT_EQ(m->elements[0].number, 2.5);
  EXPECT_EQ(m->elements[1].string(), "t\xC3\xA9");
  EXPECT_EQ(root.Find("nope"), nullptr);
  // Find on an array gives null, as for a missing key.
  EXPECT_EQ(m->Find("a"), nullptr);
}

TEST(JsonReader, DocumentOutlivesItsText) {
  JsonDocument doc;
  JsonError error;
  {
    std::string text = R"({"name": "a name longer than a small string buffer", "k": ["v"]})";
    ASSERT_TRUE(ReadJson(text, doc, error));
    // Overwrites the characters before the string is destroyed. A document that kept views into
    // the text would now show x's, or freed memory after the block, so its strings must be its
    // own.
    text.assign(text.size(), 'x');
  }
  EXPECT_EQ(doc.root().Find("name")->string(), "a name longer than a small string buffer");
  EXPECT_EQ(doc.root().Find("k")->elements[0].string(), "v");
}

struct Malformed {
  const char* text;
  size_t line;
  // Counted from 1 in bytes, not characters: after a quote and the two bytes E2 82, the end of the
  // input is column 4.
  size_t column;
  const char* what;  // a part of the description
};

const Malformed kMalformed[] = {
    {"", 1, 1, "expected a value, found end of input"},
    {"   \n  ", 2, 3, "expected a value, found end of input"},
    {"{\n  \"objects\": [\n    { \"name\": \"A\",, }\n  ]\n}", 3, 19,
     "expected a string key, found ','"},
    {"{\"a\": 1,}", 1, 9, "expected a string key, found '}'"},
    {"[1, 2,]", 1, 7, "expected a value, found ']'"},
    {"[1 2]", 1, 4, "expected ',' or ']', found '2'"},
    {"{\"a\" 1}", 1, 6, "expected ':' after the key, found '1'"},
    {"{\"a\": 1 \"b\": 2}", 1, 9, "expected ',' or '}', found '\"'"},
    {"{a: 1}", 1, 2, "expected a string key, found 'a'"},
    {"{} {}", 1, 4, "expected the end of the document, found '{'"},
    {"[1]\n\n  x", 3, 3, "expected the end of the document, found 'x'"},
    {"[01]", 1, 2, "leading zero"},
    {"[-]", 1, 3, "expected a digit after '-', found ']'"},
    {"[1.]", 1, 4, "expected a digit after '.', found ']'"},
    {"[1e+]", 1, 5, "expected a digit in the exponent, found ']'"},
    {"[1, 1e400]", 1, 5, "number out of range: 1e400"},
    {"-1e400", 1, 1, "number out of range: -1e400"},
    {"[.5]", 1, 2, "expected a value, found '.'"},
    {"[+1]", 1, 2, "expected a value, found '+'"},
    {"[NaN]", 1, 2, "expected a value, found 'N'"},
    {"[tru]", 1, 2, "invalid literal; expected 'true'"},
    {"[nul", 1, 2, "invalid literal; expected 'null'"},
    {"\"abc", 1, 5, "unexpected end of input inside a string"},
    {"[\"abc\n\"]", 1, 6, "line break inside a string"},
    {"\"tab\there\"", 1, 5, "control character U+0009"},
    {"\"bad \\q\"", 1, 6, "invalid escape '\\q'"},
    {"\"\\u12\"", 1, 2, "'\\u' must be followed by 4 hex digits"},
    {"\"\\u12G4\"", 1, 2, "'\\u' must be followed by 4 hex digits"},
    {"\"x \\uD83D\"", 1, 4, "high surrogate \\uD83D must be followed by a low surrogate"},
    {"\"\\uD83D\\u0041\"", 1, 2, "high surrogate \\uD83D must be followed by a low surrogate"},
    {"\"\\uDE00\"", 1, 2, "low surrogate \\uDE00 without a high surrogate"},
    {"\"\xC3\"", 1, 2, "ill-formed UTF-8"},
    {"\"\xFF\"", 1, 2, "ill-formed UTF-8 byte 0xFF"},
    {"\"\xC0\xAF\"", 1, 2, "ill-formed UTF-8 byte 0xC0"},         // overlong
    {"\"\xED\xA0\x80\"", 1, 2, "ill-formed UTF-8 sequence"},      // a surrogate
    {"\"\xF4\x90\x80\x80\"", 1, 2, "ill-formed UTF-8 sequence"},  // past U+10FFFF
    {"\"\xE2\x82", 1, 4, "unexpected end of input inside a string"},
    {"[\x01]", 1, 2, "expected a value, found byte 0x01"},
};

TEST(JsonReader, MalformedTextSaysWhereAndWhy) {
  for (const Malformed& bad : kMalformed) {
    SCOPED_TRACE(bad.text);
    JsonDocument doc;
    JsonError error;
    ASSERT_FALSE(ReadJson(bad.text, doc, error));
    EXPECT_EQ(error.line, bad.line) << error.Message();
    EXPECT_EQ(error.column, bad.column) << error.Message();
    EXPECT_NE(error.what.find(bad.what), std::string::npos) << error.Message();
    // nlohmann refuses the same texts.
    EXPECT_FALSE(json::accept(bad.text));
  }
}

TEST(JsonReader, EveryTruncationFailsWithinTheText) {
  // Holds nested containers, a two-byte character, an exponent, literals and a surrogate pair, so
  // that cuts fall inside each of them. No shorter prefix is valid, as the brace closing the
  // outermost object is the last byte.
  const std::string full =
      "{\"objects\": [{\"name\": \"Caf\xC3\xA9\", \"n\": -12.5e-3, \"ok\": true, \"v\": null,\n"
      "  \"s\": \"\\u00e9\\ud83d\\ude00\\n\", \"list\": [1, [], {}]}]}";
  JsonError error;
  JsonDocument whole;
  ASSERT_TRUE(ReadJson(full, whole, error)) << error.Message();
  const size_t lineBreak = full.find('\n');
  for (size_t n = 0; n < full.size(); ++n) {
    // A buffer of exactly n bytes, with nothing readable past it.
    std::vector<char> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    JsonDocument doc;
    SCOPED_TRACE(n);
    ASSERT_FALSE(ReadJson(std::string_view(cut.data(), cut.size()), doc, error));
    EXPECT_EQ(error.line, n > lineBreak ? 2u : 1u);
  }
}

TEST(JsonReader, NestingStopsAtTheLimit) {
  auto nested = [](int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
  };
  JsonDocument doc;
  JsonError error;
  EXPECT_TRUE(ReadJson(nested(kMaxJsonDepth), doc, error)) << error.Message();
  ASSERT_FALSE(ReadJson(nested(kMaxJsonDepth + 1), doc, error));
  // The bracket reported is the first one past the limit: kMaxJsonDepth brackets stand before it
  // on the same line.
  EXPECT_EQ(error.column, static_cast<size_t>(kMaxJsonDepth) + 1);
  EXPECT_NE(error.what.find("deeper than"), std::string::npos) << error.Message();
  // Far deeper input fails the same way instead of running out of stack.
  EXPECT_FALSE(ReadJson(std::string(1000000, '['), doc, error));
  std::string objects;
  // The <= opens one object more than the limit. Objects must count towards the limit as arrays
  // do, and the depth has to be reported rather than the missing end.
  for (int i = 0; i <= kMaxJsonDepth; ++i) objects += "{\"k\":";
  EXPECT_FALSE(ReadJson(objects, doc, error));
  EXPECT_NE(error.what.find("deeper than"), std::string::npos) << error.Message();
}

TEST(JsonReader, SceneFileNamesTheFileLineAndColumn) {
  Engine engine;
  Scene scene(engine, "Bad");
  SceneFiles files;
  std::string error;
  EXPECT_FALSE(files.BuildFromText("{\"objects\": [\n  {\"name\": \"A\", \"tag\": \"x}\n]}",
                                   "levels/t.json", scene, error));
  EXPECT_EQ(error,
            "levels/t.json: malformed JSON: parse error at line 2, column 27: line break inside a "
            "string (a missing '\"'?)");
}

}  // namespace
}  // namespace rh
