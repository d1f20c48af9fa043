/*
 * Turns scenario text into a list of checked commands, or into one error with file and line.
 * ParseScenario cuts the text into lines, SplitScenarioLine cuts a line into words, and Lookup
 * picks from two tables the shape that belongs to the command's name. The shape drives a Cursor,
 * which takes the words in order and writes typed arguments into the ScenarioCommand. Bad content
 * is thrown as ParseFailure and caught in ParseScenario, so the code in between needs no error
 * returns. `until` has no shape: it wraps an expect command that is parsed the same way.
 */
#include "testing/ScenarioParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <regex>

#include "engine/core/Compat.h"

namespace rockhaul {

namespace {

// Bad content in the file; carries the message without the file and line.
struct ParseFailure {
  std::string message;
};

// The number must fill the whole bare word: `1.5` gives 1.5, while `1.5x`, a quoted "1.5" and
// anything that is not finite give nullopt.
std::optional<double> Decimal(const ScenarioWord& w) {
  if (w.quoted || w.text.empty()) return std::nullopt;
  double d = 0.0;
  const char* end = w.text.data() + w.text.size();
  auto [ptr, ec] = rh::FromChars(w.text.data(), end, d);
  if (ec != std::errc() || ptr != end || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Stops at the first character that is no digit, so `3.0` is no integer here, and neither is a
// value beyond 64 bits. Value relies on both when it falls back to Decimal.
std::optional<int64_t> Integer(const ScenarioWord& w) {
  if (w.quoted || w.text.empty()) return std::nullopt;
  int64_t i = 0;
  const char* end = w.text.data() + w.text.size();
  auto [ptr, ec] = std::from_chars(w.text.data(), end, i);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return i;
}

// The casts to unsigned char are needed because the <cctype> functions are undefined for negative
// char values, which bytes outside ASCII can have.
bool IsIdentifier(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// std::regex (libstdc++ 12) compiles recursively and reads counts and back-references into a
// long without an overflow check: a huge pattern overflows the stack, a 20-digit count is
// undefined behaviour. Neither belongs in a scenario, so both are refused before compiling.
constexpr size_t kMaxPattern = 1000;
// Nine digits reach 999999999 at most, which fits even a 32-bit long.
constexpr size_t kMaxPatternDigits = 9;

// A `from` at or past the end gives 0, so callers can pass the position after a character without
// checking it.
size_t DigitsAt(std::string_view s, size_t from) {
  size_t n = 0;
  while (from + n < s.size() && std::isdigit(static_cast<unsigned char>(s[from + n]))) ++n;
  return n;
}

// Returns the reason for refusing a pattern, or nullopt. In `a{12,3456789012}` the brace is at 1,
// so low is 2, comma is 4 and high is 10; ten digits exceed the limit and the pattern is refused.
std::optional<std::string> PatternProblem(std::string_view p) {
  if (p.size() > kMaxPattern) return "longer than " + std::to_string(kMaxPattern) + " characters";
  for (size_t i = 0; i < p.size(); ++i) {
    size_t digits = 0;
    if (p[i] == '\\') {
      digits = DigitsAt(p, i + 1);
      ++i;  // the escaped character is no operator
    } else if (p[i] == '{') {
      const size_t low = DigitsAt(p, i + 1), comma = i + 1 + low;
      const size_t high = comma < p.size() && p[comma] == ',' ? DigitsAt(p, comma + 1) : 0;
      digits = std::max(low, high);
    }
    if (digits > kMaxPatternDigits) return "a count or back-reference of more than 9 digits";
  }
  return std::nullopt;
}

// Escapes just the two characters that SplitScenarioLine unescapes inside quotes, so a text quoted
// here reads back as the same text.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Reads a command's words in order, each into the shape its place asks for.
class Cursor {
 public:
  // Keeps references to the words and the command, so both must outlive the cursor. Arguments go
  // to cmd.args until Into redirects them.
  Cursor(const std::vector<ScenarioWord>& words, size_t pos, ScenarioCommand& cmd)
      : words_(words), pos_(pos), cmd_(cmd), target_(&cmd.args) {}

  ScenarioCommand& command() { return cmd_; }
  bool AtEnd() const { return pos_ >= words_.size(); }
  size_t remaining() const { return words_.size() - pos_; }
  bool PeekBare(std::string_view s) const {
    return !AtEnd() && !words_[pos_].quoted && words_[pos_].text == s;
  }
  const ScenarioWord& Peek() const { return words_[pos_]; }
  // The message starts with the command's name, so the name has to be set before a cursor is used;
  // Lookup does that.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ParseFailure{cmd_.name + ": " + what};
  }

  // Arguments after this go to the option `key` (given once).
  void Into(const std::string& key) {
    // Nothing switches back to cmd.args afterwards, so a shape has to read its positional
    // arguments before its first option.
    if (cmd_.has(key)) Fail("'" + key + "' given twice");
    // The entry is created at once, so an option without arguments of its own, such as `local`, is
    // still recorded, with an empty list.
    target_ = &cmd_.options[key];
  }
  // Has no bounds check; callers have just seen the word with PeekBare.
  void Skip() { ++pos_; }

  // Takes bare and quoted words alike; a shape that cares which it was looks at `quoted`.
  ScenarioArg& Word(const std::string& what) {
    const ScenarioWord& w = Next(what);
    ScenarioArg& a = Push(w);
    a.value = w.text;
    return a;
  }
  // Both limits are inclusive and a missing one is not checked. The value is stored as a double
  // even when the word is written as an integer.
  ScenarioArg& Number(const std::string& what, std::optional<double> lo = std::nullopt,
                      std::optional<double> hi = std::nullopt) {
    const ScenarioWord& w = Next(what);
    std::optional<double> d = Decimal(w);
    if (!d) Fail("expected " + what + ", found " + Shown(w));
    if ((lo && *d < *lo) || (hi && *d > *hi)) Fail(what + " out of range: " + w.text);
    ScenarioArg& a = Push(w);
    a.number = d;
    a.value = *d;
    return a;
  }
  // The exact 64-bit integer goes into `value`; `number` holds the same as a double.
  ScenarioArg& Int(const std::string& what, int64_t lo, int64_t hi) {
    const ScenarioWord& w = Next(what);
    std::optional<int64_t> i = Integer(w);
    if (!i) Fail("expected " + what + " (an integer), found " + Shown(w));
    if (*i < lo || *i > hi) Fail(what + " out of range: " + w.text);
    ScenarioArg& a = Push(w);
    a.number = static_cast<double>(*i);
    a.value = *i;
    return a;
  }
  ScenarioArg& Bool() {
    const ScenarioWord& w = Next("true or false");
    if (w.quoted || (w.text != "true" && w.text != "false"))
      Fail("expected true or false, found " + Shown(w));
    ScenarioArg& a = Push(w);
    a.value = w.text == "true";
    return a;
  }
  // An integer, a decimal, true/false or a quoted string.
  ScenarioArg& Value() {
    // The order of the tests decides the type. `3` becomes an integer, `3.0` a double and "3" in
    // quotes stays text. An integer too large for 64 bits, such as 99999999999999999999, fails
    // Integer and is kept as a double.
    const ScenarioWord& w = Next("a value");
    ScenarioArg& a = Push(w);
    if (w.quoted) {
      a.value = w.text;
    } else if (w.text == "true" || w.text == "false") {
      a.value = w.text == "true";
    } else if (std::optional<int64_t> i = Integer(w)) {
      a.value = *i;
      a.number = static_cast<double>(*i);
    } else if (std::optional<double> d = Decimal(w)) {
      a.value = *d;
      a.number = d;
    } else {
      Fail("expected a value (a number, true, false or a quoted text), found " + Shown(w));
    }
    return a;
  }
  // Quotes do not matter to the reference itself, so `@"Big Rock"` reaches a name with a space in
  // it.
  ScenarioArg& Ref() {
    const ScenarioWord& w = Next("an object reference");
    ScenarioArg& a = Push(w);
    std::string error;
    if (!ParseScenarioRef(w, a.ref, error)) Fail(error);
    return a;
  }
  // `Class.Field` (also `Class.Method`), no element index.
  ScenarioArg& Member(const std::string& what) {
    // `Truck.speed` passes; `Truck`, `@Truck` and `Truck.speed[0]` parse as references but are
    // refused here.
    const ScenarioWord& w = Next(what);
    ScenarioArg& a = Push(w);
    std::string error;
    if (!ParseScenarioRef(w, a.ref, error) || a.ref.kind != ScenarioRef::Kind::kField ||
        a.ref.index >= 0)
      Fail("expected " + what + ", found " + Shown(w));
    return a;
  }
  ScenarioArg& ClassName() {
    const ScenarioWord& w = Next("a component class");
    if (w.quoted || !IsIdentifier(w.text)) Fail("expected a component class, found " + Shown(w));
    ScenarioArg& a = Push(w);
    a.ref.kind = ScenarioRef::Kind::kClass;
    a.ref.className = a.ref.written = w.text;
    return a;
  }
  // A coordinate, or `_` to leave it unchecked.
  ScenarioArg& Axis() {
    // The `_` is pushed with neither number nor value, which keeps the following axes at their
    // places in the argument list.
    if (PeekBare("_")) return Push(words_[pos_++]);
    return Number("a coordinate or _");
  }
  // Exact text, or ~PATTERN (ECMAScript, matched against the whole text).
  ScenarioArg& Text() {
    // A word counts as a pattern only if it begins with a bare ~. So `~"TIME UP.*"` is the pattern
    // `TIME UP.*`, while "~5" in quotes is the exact text ~5. For a pattern, `text` loses the ~
    // and `value` keeps it.
    const ScenarioWord& w = Next("a text");
    ScenarioArg& a = Push(w);
    a.value = w.text;
    if (!w.quoted && !w.text.empty() && w.text[0] == '~') {
      a.regex = true;
      a.text = w.text.substr(1);
      // Has to come before the regex is built, since building it is the step that the limits
      // protect.
      if (auto problem = PatternProblem(a.text)) Fail("bad pattern: " + *problem);
      try {
        // Built only to find syntax errors while the line number is at hand; the argument keeps
        // the pattern as text.
        std::regex check(a.text, std::regex::ECMAScript);
      } catch (const std::regex_error& e) {
        Fail("bad pattern ~" + a.text + ": " + e.what());
      }
    }
    return a;
  }
  // Joins the choices into `a|b|c` first, because both a missing and a wrong word report that
  // list. The chosen word is also pushed as an argument, and a quoted word matches no choice.
  std::string Choice(std::initializer_list<const char*> choices) {
    std::string list;
    for (const char* c : choices) list += std::string(list.empty() ? "" : "|") + c;
    const ScenarioWord& w = Next(list);
    for (const char* c : choices)
      if (!w.quoted && w.text == c) {
        Push(w).value = w.text;
        return w.text;
      }
    Fail("expected " + list + ", found " + Shown(w));
  }
  void End() const {
    if (!AtEnd()) Fail("unexpected " + Shown(words_[pos_]));
  }

 private:
  // Throws when the words run out, so shapes can ask for what they need without testing AtEnd;
  // they test it only where a word is optional.
  const ScenarioWord& Next(const std::string& what) {
    if (AtEnd()) Fail("expected " + what);
    return words_[pos_++];
  }
  // The returned reference lasts only until the next push to the same list, which may move the
  // vector's elements.
  ScenarioArg& Push(const ScenarioWord& w) {
    ScenarioArg a;
    a.text = w.text;
    a.quoted = w.quoted;
    target_->push_back(std::move(a));
    return target_->back();
  }
  static std::string Shown(const ScenarioWord& w) {
    return w.quoted ? Quote(w.text) : "'" + w.text + "'";
  }

  const std::vector<ScenarioWord>& words_;
  size_t pos_;
  ScenarioCommand& cmd_;
  std::vector<ScenarioArg>* target_;
};

using Shape = std::function<void(Cursor&)>;

constexpr int64_t kInt32Min = -2147483648LL;
constexpr int64_t kInt32Max = 2147483647LL;
// The LL suffix matters: shifting a 32-bit int by 40 would be undefined.
constexpr int64_t kCountMax = 1LL << 40;
// Seconds become frame counts and clock offsets in 64-bit integers; about 300 years keeps
// both exact, and no scenario waits longer.
constexpr double kSecondsMax = 1e10;
// Positions and slider values are floats in the game.
constexpr double kFloatMax = std::numeric_limits<float>::max();

void Seconds(Cursor& c) {
  c.Number("a number of seconds", 0.0, kSecondsMax);
}

void Coordinates(Cursor& c) {
  for (const char* axis : {"x", "y", "z"}) c.Number(axis, -kFloatMax, kFloatMax);
}

// `[local] [tol T]` in either order.
void TransformOptions(Cursor& c, bool allowLocal) {
  // Each pass either consumes words or throws, so the loop ends. Into refuses a repeated option.
  while (!c.AtEnd()) {
    if (allowLocal && c.PeekBare("local")) {
      c.Into("local");
      c.Skip();
    } else if (c.PeekBare("tol")) {
      c.Into("tol");
      c.Skip();
      c.Number("a tolerance", 0.0);
    } else {
      // Words are left at this point, so End throws. For scale this includes `local`.
      c.End();
    }
  }
}

void Axes(Cursor& c) {
  c.Ref();
  c.Axis();
  c.Axis();
  c.Axis();
}

// Keys carry the "expect " prefix, as Lookup builds the name. The table is static, so pointers to
// its shapes stay valid for the whole run.
const std::map<std::string, Shape, std::less<>>& ExpectShapes() {
  static const std::map<std::string, Shape, std::less<>> shapes = {
      {"expect scene", [](Cursor& c) { c.Word("a scene name"); }},
      {"expect pref",
       [](Cursor& c) {
         c.Word("a key");
         if (c.PeekBare("absent")) {
           c.Choice({"absent"});
           return;
         }
         // The quotes choose the type: `5` is read as an integer and "5" as text. With no word
         // left, control passes on to Word, whose message names all three forms.
         if (!c.AtEnd() && !c.Peek().quoted) {
           c.Int("the value", kInt32Min, kInt32Max);
           return;
         }
         c.Word("an integer, a quoted text or absent");
       }},
      {"expect active",
       [](Cursor& c) {
         c.Ref();
         c.Bool();
       }},
      {"expect exists",
       [](Cursor& c) {
         c.Ref();
         c.Bool();
       }},
      {"expect text",
       [](Cursor& c) {
         c.Ref();
         c.Text();
       }},
      {"expect colour",
       [](Cursor& c) {
         c.Ref();
         for (const char* part : {"red", "green", "blue", "alpha"}) c.Number(part);
       }},
      {"expect fill",
       [](Cursor& c) {
         c.Ref();
         c.Number("a fill amount");
       }},
      {"expect field",
       [](Cursor& c) {
         c.Member("Class.Field");
         c.Value();
       }},
      {"expect position",
       [](Cursor& c) {
         Axes(c);
         TransformOptions(c, true);
       }},
      {"expect euler",
       [](Cursor& c) {
         Axes(c);
         TransformOptions(c, true);
       }},
      {"expect scale",
       [](Cursor& c) {
         Axes(c);
         TransformOptions(c, false);
       }},
      {"expect timescale", [](Cursor& c) { c.Number("a time scale", 0.0); }},
      {"expect control-mode", [](Cursor& c) { c.Int("a control mode", 0, 3); }},
      {"expect log", [](Cursor& c) { c.Word("a log line"); }},
      {"expect no-log", [](Cursor& c) { c.Word("a log line"); }},
      {"expect ad",
       [](Cursor& c) {
         c.Choice({"interstitial", "video", "none"});
         c.Word("a placement");
       }},
      {"expect ad-requests", [](Cursor& c) { c.Int("a count", 0, kCountMax); }},
      {"expect url", [](Cursor& c) { c.Word("a link"); }},
      {"expect sound",
       [](Cursor& c) {
         c.Ref();
         c.Word("a clip");
       }},
      {"expect volume", [](Cursor& c) { c.Number("a volume", 0.0); }},
      {"expect hash", [](Cursor& c) { c.Choice({"printed"}); }},
  };
  return shapes;
}

void ParseCondition(Cursor& c, const std::vector<ScenarioWord>& words, size_t start);

void Spawn(Cursor& c) {
  c.Word("an object name");
  while (!c.AtEnd()) {
    if (c.PeekBare("tag")) {
      c.Into("tag");
      c.Skip();
      c.Word("a tag");
    } else if (c.PeekBare("at")) {
      c.Into("at");
      c.Skip();
      Coordinates(c);
    } else if (c.PeekBare("with")) {
      c.Into("with");
      c.Skip();
      // Takes at least one class and then every remaining word, so `with` has to be the last
      // option: in `with Body tag Big`, `tag` and `Big` are read as classes too.
      c.ClassName();
      while (!c.AtEnd()) c.ClassName();
    } else {
      c.Fail("expected tag, at or with, found '" + c.Peek().text + "'");
    }
  }
}

void Ads(Cursor& c) {
  const std::string what = c.Choice({"interstitial", "video", "card", "close"});
  if (what == "close") return;
  if (what == "card") {
    c.Choice({"hold", "instant"});
    return;
  }
  if (what == "interstitial") {
    // The delay is the one interstitial answer followed by a number: `ads interstitial delay 2.5`
    // gives the arguments interstitial, delay and 2.5.
    if (c.Choice({"ready", "delay", "never", "fail"}) == "delay")
      c.Number("seconds", 0.0, kSecondsMax);
  } else {
    c.Choice({"ready", "none", "unsupported"});
  }
}

void Clock(Cursor& c) {
  static const std::regex kDateTime(R"(\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2})?)?)");
  static const std::regex kOffset(R"(\+\d+(\.\d+)?)");
  ScenarioArg& a = c.Word("a date-time (2025-01-31T09:00:00) or +SECONDS");
  if (a.quoted || !(std::regex_match(a.text, kDateTime) || std::regex_match(a.text, kOffset)))
    c.Fail("expected a date-time (2025-01-31T09:00:00) or +SECONDS, found '" + a.text + "'");
  if (a.text[0] == '+') {
    // Checks the size of the offset without storing it: `+90.5` is tested as 90.5, and the
    // argument still holds only the text `+90.5`. Digits too many for a double give nullopt and
    // are reported as out of range as well.
    std::optional<double> seconds = Decimal(ScenarioWord{a.text.substr(1)});
    if (!seconds || *seconds > kSecondsMax) c.Fail("seconds out of range: " + a.text);
  }
}

// `touch down|move ID X Y`, `touch up ID`: a finger on the screen, at canvas units.
void Touch(Cursor& c) {
  // Lifting a finger takes no position, so `touch up 1` ends after the finger number and End
  // refuses coordinates there.
  std::string phase = c.Choice({"down", "move", "up"});
  c.Int("a finger number", 0, kInt32Max);
  if (phase == "up") return;
  c.Number("x", -kFloatMax, kFloatMax);
  c.Number("y", -kFloatMax, kFloatMax);
}

void Print(Cursor& c) {
  if (c.Choice({"tree", "prefs", "fields", "hash"}) == "fields") c.ClassName();
}

// `until` is not in this table, because its arguments are themselves a command; ParseWords handles
// it by name.
const std::map<std::string, Shape, std::less<>>& CommandShapes() {
  static const std::map<std::string, Shape, std::less<>> shapes = {
      {"boot", [](Cursor&) {}},
      {"load", [](Cursor& c) { c.Word("a scene name"); }},
      {"wait", Seconds},
      {"frames", [](Cursor& c) { c.Int("a number of frames", 0, kCountMax); }},
      {"seed", [](Cursor& c) { c.Int("a seed", 0, 4294967295LL); }},
      {"random",
       [](Cursor& c) {
         if (c.PeekBare("off")) {
           c.Choice({"off"});
         } else {
           c.Int("a value or off", kInt32Min, kInt32Max);
         }
       }},
      {"set int",
       [](Cursor& c) {
         c.Word("a key");
         c.Int("the value", kInt32Min, kInt32Max);
       }},
      {"set str",
       [](Cursor& c) {
         c.Word("a key");
         c.Word("the text");
       }},
      {"set active",
       [](Cursor& c) {
         c.Ref();
         c.Bool();
       }},
      {"set field",
       [](Cursor& c) {
         c.Member("Class.Field");
         c.Value();
       }},
      {"ads", Ads},
      {"control-mode", [](Cursor& c) { c.Int("a control mode", 0, 3); }},
      {"clock", Clock},
      {"click", [](Cursor& c) { c.Ref(); }},
      {"click-at",
       [](Cursor& c) {
         c.Number("x", -kFloatMax, kFloatMax);
         c.Number("y", -kFloatMax, kFloatMax);
       }},
      {"call",
       [](Cursor& c) {
         c.Member("Class.Method");
         while (!c.AtEnd()) c.Value();
       }},
      {"slide",
       [](Cursor& c) {
         c.Ref();
         c.Number("a slider value", -kFloatMax, kFloatMax);
       }},
      {"touch", Touch},
      {"drive",
       [](Cursor& c) {
         c.Number("a throttle", -1.0, 1.0);
         c.Number("a steering", -1.0, 1.0);
         // Without the third number the command has just two arguments, so a handler must look at
         // the count before reading the brake.
         if (!c.AtEnd()) c.Number("a brake", 0.0, 1.0);
       }},
      {"key",
       [](Cursor& c) {
         c.Word("a key name");
         c.Choice({"down", "up"});
       }},
      {"place",
       [](Cursor& c) {
         c.Ref();
         Coordinates(c);
       }},
      {"contact",
       [](Cursor& c) {
         c.Choice({"trigger-enter", "trigger-stay", "trigger-exit", "collision"});
         c.Ref();
         c.Ref();
       }},
      {"spawn", Spawn},
      {"screenshot", [](Cursor& c) { c.Word("a file path"); }},
      {"mark", [](Cursor&) {}},
      {"print", Print},
  };
  return shapes;
}

// Looks up the command that the words from `start` name; two-word names for set and expect.
const Shape* Lookup(const std::vector<ScenarioWord>& words, size_t& pos, std::string& name) {
  // Needs a word at `pos`: ParseScenario skips empty lines and ParseCondition puts `expect` in
  // front. For `set field Truck.speed 3` the name becomes "set field" and `pos` ends at 2, the
  // first argument. The name is filled in even when nullptr is returned, so the caller can report
  // it.
  const ScenarioWord& first = words[pos];
  if (first.quoted) throw ParseFailure{"expected a command, found \"" + first.text + "\""};
  name = first.text;
  ++pos;
  if (name == "set" || name == "expect") {
    if (pos >= words.size() || words[pos].quoted)
      throw ParseFailure{name == "set" ? "set: expected int, str, active or field"
                                       : "expect: expected what to check"};
    name += " " + words[pos++].text;
  }
  const auto& table = name.rfind("expect ", 0) == 0 ? ExpectShapes() : CommandShapes();
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

void ParseWords(const std::vector<ScenarioWord>& words, size_t pos, ScenarioCommand& cmd) {
  const Shape* shape = Lookup(words, pos, cmd.name);
  if (!shape && cmd.name != "until") throw ParseFailure{"unknown command '" + cmd.name + "'"};
  // Keeps the words after the name as they were split, for Written to rebuild the command from.
  cmd.words.assign(words.begin() + static_cast<std::ptrdiff_t>(pos), words.end());
  Cursor c(words, pos, cmd);
  if (!shape) {
    // Returns without c.End(), since this cursor never moves; ParseCondition checks the end of the
    // condition with a cursor of its own.
    ParseCondition(c, words, pos);
    return;
  }
  (*shape)(c);
  c.End();
}

// `until [expect] KIND ... [max S]`
void ParseCondition(Cursor& c, const std::vector<ScenarioWord>& words, size_t start) {
  ScenarioCommand& cmd = c.command();
  size_t end = words.size();
  // Looks for `max` only in the second-last place, and cuts it off before the condition's shape
  // could refuse it as an extra word. For `until exists @Door true max 30`, start is 1 and end is
  // 6, so words[4] is `max` and end drops to 4. A quoted "max" there stays part of the condition.
  if (end >= start + 2 && !words[end - 2].quoted && words[end - 2].text == "max") {
    std::vector<ScenarioWord> tail(words.end() - 2, words.end());
    // Starts at the number after `max` and writes to the outer command, so the limit becomes an
    // option of `until` and not of the condition.
    Cursor maxCursor(tail, 1, cmd);
    maxCursor.Into("max");
    Seconds(maxCursor);
    end -= 2;
  }
  std::vector<ScenarioWord> condition(words.begin() + static_cast<std::ptrdiff_t>(start),
                                      words.begin() + static_cast<std::ptrdiff_t>(end));
  if (condition.empty()) c.Fail("expected a condition (what an expect command checks)");
  // Makes both spellings equal: `until exists @Door true` is looked up as `expect exists @Door
  // true`.
  if (condition[0].quoted || condition[0].text != "expect")
    condition.insert(condition.begin(), ScenarioWord{"expect", false});
  auto inner = std::make_shared<ScenarioCommand>();
  // The inner command shares the line of the `until` that holds it.
  inner->line = cmd.line;
  size_t pos = 0;
  const Shape* shape = Lookup(condition, pos, inner->name);
  // condition[1] exists here, because Lookup has already thrown for an `expect` that stands alone.
  if (!shape || inner->name.rfind("expect ", 0) != 0)
    c.Fail("expected a condition (what an expect command checks), found '" + condition[1].text +
           "'");
  inner->words.assign(condition.begin() + static_cast<std::ptrdiff_t>(pos), condition.end());
  Cursor ic(condition, pos, *inner);
  (*shape)(ic);
  ic.End();
  // Attached only after the whole condition has parsed and no word is left over.
  cmd.condition = std::move(inner);
}

}  // namespace

// Returns false and sets `error` only for an unclosed quote. The old words are cleared first, so a
// caller can reuse one vector for all lines.
bool SplitScenarioLine(std::string_view line, std::vector<ScenarioWord>& words,
                       std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    // Counting a carriage return as blank lets files with Windows line endings split the same way.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    // A # starts a comment only where a word could begin: `a#b` is one word, and a # inside quotes
    // is plain text.
    if (line[i] == '#') break;
    ScenarioWord w;
    // Only the first character decides this, so `~"TIME UP"` counts as bare although it contains a
    // quoted part.
    w.quoted = line[i] == '"';
    // A quote may also open inside a bare word (~"TIME UP.*"); it still ends at a space.
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      if (line[i] != '"') {
        w.text += line[i++];
        continue;
      }
      size_t open = i++;
      for (;;) {
        if (i >= line.size()) {
          error = "unclosed quote (opened at column " + std::to_string(open + 1) + ")";
          return false;
        }
        char ch = line[i++];
        if (ch == '"') break;
        if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) ch = line[i++];
        w.text += ch;
      }
    }
    words.push_back(std::move(w));
  }
  return true;
}

// The @ and tag: forms are tested first, because what follows them may hold characters that the
// pattern for members refuses. A lone `@` or `tag:` fails that pattern too and ends as an error.
bool ParseScenarioRef(const ScenarioWord& word, ScenarioRef& ref, std::string& error) {
  const std::string& t = word.text;
  ref = ScenarioRef{};
  ref.written = t;
  if (t.size() > 1 && t[0] == '@') {
    ref.kind = ScenarioRef::Kind::kName;
    ref.name = t.substr(1);
    return true;
  }
  if (t.size() > 4 && t.rfind("tag:", 0) == 0) {
    ref.kind = ScenarioRef::Kind::kTag;
    ref.name = t.substr(4);
    return true;
  }
  static const std::regex kMember(R"(([A-Za-z_]\w*)(?:\.([A-Za-z_]\w*)(?:\[(\d{1,6})\])?)?)");
  std::smatch m;
  if (!std::regex_match(t, m, kMember)) {
    error =
        "expected an object reference (Class, Class.Field, Class.Field[i], @Name or tag:TAG)"
        ", found '" +
        t + "'";
    return false;
  }
  ref.className = m[1];
  if (m[2].matched) {
    ref.kind = ScenarioRef::Kind::kField;
    ref.field = m[2];
    // The pattern allows at most six digits, so std::stoi sees 999999 at most and cannot overflow.
    if (m[3].matched) ref.index = std::stoi(m[3]);
  } else {
    ref.kind = ScenarioRef::Kind::kClass;
  }
  return true;
}

const std::vector<ScenarioArg>& ScenarioCommand::option(std::string_view key) const {
  // Static because a reference is returned. An absent option and one without arguments both give
  // an empty list, so `local` has to be tested with has().
  static const std::vector<ScenarioArg> kNone;
  auto it = options.find(key);
  return it == options.end() ? kNone : it->second;
}

std::string ScenarioCommand::Written() const {
  // Drops the seven characters of "expect ", so `expect active @Door true` is written as `active
  // @Door true`.
  std::string out = name.rfind("expect ", 0) == 0 ? name.substr(7) : name;
  for (const ScenarioWord& w : words) out += " " + (w.quoted ? Quote(w.text) : w.text);
  return out;
}

// All or nothing: the first bad line ends the parse, and the commands read before it are dropped.
ParsedScenario ParseScenario(std::string_view text, const std::string& file) {
  ParsedScenario out;
  int line = 0;
  std::vector<ScenarioWord> words;
  while (!text.empty()) {
    ++line;
    size_t eol = text.find('\n');
    std::string_view current = text.substr(0, eol);
    // A newline at the very end leaves an empty rest, so it adds no further line.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    std::string error;
    try {
      if (!SplitScenarioLine(current, words, error)) throw ParseFailure{error};
      // Blank and comment lines give no command but have been counted, which keeps the line
      // numbers true to the file.
      if (words.empty()) continue;
      ScenarioCommand cmd;
      cmd.line = line;
      ParseWords(words, 0, cmd);
      out.commands.push_back(std::move(cmd));
    } catch (const ParseFailure& failure) {
      out.commands.clear();
      out.error = file + ":" + std::to_string(line) + ": " + failure.message;
      out.errorLine = line;
      return out;
    }
  }
  return out;
}

}  // namespace rockhaul
