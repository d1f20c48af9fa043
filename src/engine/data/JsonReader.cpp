/*
 * Parses JSON text by recursive descent into a JsonDocument that owns everything its values point
 * at. ReadJson empties the document and runs JsonDocumentBuilder, whose Value picks a reader by
 * the first character and recurses through Object and Array. Strings and finished containers are
 * copied into the document's blocks, so the text is not needed afterwards. An error in the text
 * throws Malformed, which ReadJson catches and has Locate turn into a line and column; what the
 * document holds after a failure is incomplete and not for use.
 */
#include "engine/data/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Compat.h"

namespace rh {

std::string JsonError::Message() const {
  return "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) +
         ": " + what;
}

namespace {

// Thrown inside the reader only: malformed text is rare, so the good path carries no checks
// of returned codes.
struct Malformed {
  const char* at;
  std::string what;
};

// Bytes that a string holds as they are: printable ASCII but the quote and the backslash.
struct PlainTable {
  bool plain[256] = {};
  constexpr PlainTable() {
    // The range takes in 0x7F, which JSON allows unescaped; bytes from 0x80 on stay false, so
    // String hands them to Utf8.
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  }
};
constexpr PlainTable kPlain;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Cuts the code point into groups of 6 bits, with a lead byte that tells the length: U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Hex(uint32_t v, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = kDigits[v & 0xF];
  return s;
}

}  // namespace

// Reads one text into a document. Scalars come back by value; the elements of an array and
// the members of an object gather on shared stacks until the container closes, and are then
// copied into the document at their final size.
class JsonDocumentBuilder {
 public:
  JsonDocumentBuilder(JsonDocument& doc, const char* begin, const char* end)
      : doc_(doc), p_(begin), end_(end) {}

  void Document() {
    doc_.root_ = Value(0);
    SkipSpace();
    if (p_ != end_) Fail(p_, "expected the end of the document, found " + Found(p_));
  }

 private:
  using Type = JsonValue::Type;

  [[noreturn]] void Fail(const char* at, std::string what) const {
    throw Malformed{at, std::move(what)};
  }

  std::string Found(const char* at) const {
    if (at == end_) return "end of input";
    auto c = static_cast<unsigned char>(*at);
    if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    return "byte 0x" + Hex(c, 2);
  }

  // Hands out the next bytes of the newest block: its free part is the left_ bytes before
  // blockEnd_. When a request does not fit, a new block starts and the rest of the old one is
  // given up. Blocks stay where they are, so pointers handed out earlier hold while the document
  // grows.
  void* Allocate(size_t bytes) {
    // Rounds up to a multiple of 8, so that every offset within a block is one too: 13 becomes 16,
    // and 16 stays.
    bytes = (bytes + 7) & ~size_t{7};
    if (bytes > doc_.left_) {
      size_t size = std::max(bytes, kBlockBytes);
      doc_.blocks_.push_back(UninitialisedBytes(size));
      doc_.left_ = size;
      blockEnd_ = doc_.blocks_.back().get() + size;
    }
    void* at = blockEnd_ - doc_.left_;
    doc_.left_ -= bytes;
    return at;
  }

  const char* Keep(const char* chars, size_t n) {
    // Sizes are stored in 32 bits, so a longer string would lose the upper bits of its length.
    if (n > UINT32_MAX) Fail(p_, "a string longer than 4 GiB");
    auto* out = static_cast<char*>(Allocate(n));
    // Before the first block a request for 0 bytes returns null, which memcpy must not be given
    // even for an empty copy.
    if (n) std::memcpy(out, chars, n);
    return out;
  }

  void SkipSpace() {
    for (;;) {
      // Indentation comes in long runs of spaces: take 8 at a time.
      while (end_ - p_ >= 8) {
        uint64_t word;
        std::memcpy(&word, p_, 8);
        if (word != 0x2020202020202020ull) break;
        p_ += 8;
      }
      if (p_ == end_ || !(*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) return;
      ++p_;
    }
  }

  // `depth`: how many arrays and objects enclose the value.
  JsonValue Value(int depth) {
    SkipSpace();
    if (p_ == end_) Fail(p_, "expected a value, found end of input");
    JsonValue v;
    switch (*p_) {
      case '{':
        return Object(depth);
      case '[':
        return Array(depth);
      case '"': {
        ++p_;
        std::string_view s = String();
        v.type = Type::String;
        v.chars = s.data();
        v.size = static_cast<uint32_t>(s.size());
        return v;
      }
      case 't':
        Literal("true");
        v.type = Type::Boolean;
        v.boolean = true;
        return v;
      case 'f':
        Literal("false");
        v.type = Type::Boolean;
        v.boolean = false;
        return v;
      case 'n':
        Literal("null");
        return v;
      case '-':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9':
        return Number();
      default:
        Fail(p_, "expected a value, found " + Found(p_));
    }
  }

  // Called before each descent, because Value recurses on the call stack and this bounds how deep
  // it goes. Depth starts at 0, so exactly kMaxJsonDepth levels pass and the next one fails.
  void Enter(int depth) const {
    if (depth >= kMaxJsonDepth)
      Fail(p_, "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }

  JsonValue Object(int depth) {
    Enter(depth);
    ++p_;
    JsonValue v;
    v.type = Type::Object;
    v.members = nullptr;
    SkipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return v;
    }
    // Below base lie the members of enclosing objects that are still open; all from base up are
    // this object's, as inner objects remove theirs before they return.
    const size_t base = members_.size();
    for (;;) {
      SkipSpace();
      // A comma must be followed by another key, so {"a":1,} fails here.
      if (p_ == end_ || *p_ != '"') Fail(p_, "expected a string key, found " + Found(p_));
      ++p_;
      std::string_view key = String();
      SkipSpace();
      if (p_ == end_ || *p_ != ':') Fail(p_, "expected ':' after the key, found " + Found(p_));
      ++p_;
      JsonValue value = Value(depth + 1);
      members_.push_back({key, value});
      SkipSpace();
      if (p_ != end_ && *p_ == ',') {
        ++p_;
        continue;
      }
      if (p_ != end_ && *p_ == '}') {
        ++p_;
        break;
      }
      Fail(p_, "expected ',' or '}', found " + Found(p_));
    }
    auto first = members_.begin() + static_cast<std::ptrdiff_t>(base);
    // Members by key; of repeated keys the later wins.
    auto byKey = [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; };
    if (members_.end() - first <= 32) {
      // Small and, in written files, sorted already: a stable insertion sort, no allocation.
      for (auto it = first + 1; it < members_.end(); ++it)
        for (auto j = it; j != first && byKey(*j, *(j - 1)); --j) std::swap(*j, *(j - 1));
    } else {
      // Stable, because equal keys must keep the order of the text for the later one to win below.
      std::stable_sort(first, members_.end(), byKey);
    }
    // Squeezes out repeats in place: last is one past the members kept so far, and a key equal to
    // the last one kept overwrites it. Sorted a:1, a:2, b:3 leaves a:2, b:3.
    auto last = first;
    for (auto it = first; it != members_.end(); ++it) {
      if (it != first && it->key == (last - 1)->key)
        *(last - 1) = *it;
      else
        *last++ = *it;
    }
    size_t n = static_cast<size_t>(last - first);
    auto* out = static_cast<JsonMember*>(Allocate(n * sizeof(JsonMember)));
    // The allocated bytes are raw memory, so the members are constructed there, not assigned.
    std::uninitialized_copy(first, last, out);
    members_.erase(first, members_.end());
    v.members = out;
    v.size = static_cast<uint32_t>(n);
    return v;
  }

  JsonValue Array(int depth) {
    Enter(depth);
    ++p_;
    JsonValue v;
    v.type = Type::Array;
    v.elements = nullptr;
    SkipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return v;
    }
    // The shared stack is used as in Object, but nothing is sorted or merged, so elements keep the
    // order of the text.
    const size_t base = values_.size();
    for (;;) {
      JsonValue element = Value(depth + 1);
      values_.push_back(element);
      SkipSpace();
      if (p_ != end_ && *p_ == ',') {
        ++p_;
        continue;
      }
      if (p_ != end_ && *p_ == ']') {
        ++p_;
        break;
      }
      Fail(p_, "expected ',' or ']', found " + Found(p_));
    }
    auto first = values_.begin() + static_cast<std::ptrdiff_t>(base);
    size_t n = values_.size() - base;
    auto* out = static_cast<JsonValue*>(Allocate(n * sizeof(JsonValue)));
    std::uninitialized_copy(first, values_.end(), out);
    values_.erase(first, values_.end());
    v.elements = out;
    v.size = static_cast<uint32_t>(n);
    return v;
  }

  // From after the opening quote to after the closing one; the result lives in the document.
  std::string_view String() {
    // Start of the bytes not yet copied. Without escapes it stays at the first character and the
    // string is copied once, straight into the document; with them, plain runs and decoded
    // characters gather in decoded_ first.
    const char* run = p_;
    bool escaped = false;
    for (;;) {
      while (p_ != end_ && kPlain.plain[static_cast<unsigned char>(*p_)]) ++p_;
      if (p_ == end_) Fail(p_, "unexpected end of input inside a string");
      auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        std::string_view out;
        if (escaped) {
          decoded_.append(run, p_);
          out = {Keep(decoded_.data(), decoded_.size()), decoded_.size()};
        } else {
          out = {Keep(run, static_cast<size_t>(p_ - run)), static_cast<size_t>(p_ - run)};
        }
        ++p_;
        return out;
      }
      if (c == '\\') {
        // The buffer is reused from string to string. Clearing it at the first escape is enough,
        // as Keep has already copied the last string out.
        if (!escaped) decoded_.clear();
        escaped = true;
        decoded_.append(run, p_);
        Escape(decoded_);
        run = p_;
      } else if (c >= 0x80) {
        Utf8();
      } else if (c == '\n') {
        Fail(p_, "line break inside a string (a missing '\"'?)");
      } else {
        Fail(p_, "control character U+" + Hex(c, 4) + " inside a string must be escaped");
      }
    }
  }
  // Begins with p_ on the backslash and leaves it after the whole escape, which for a surrogate
  // pair takes in both halves.
  void Escape(std::string& out) {
    const char* at = p_;
    ++p_;
    if (p_ == end_) Fail(p_, "unexpected end of input inside a string");
    switch (*p_++) {
      case '"':
        out += '"';
        return;
      case '\\':
        out += '\\';
        return;
      case '/':
        out += '/';
        return;
      case 'b':
        out += '\b';
        return;
      case 'f':
        out += '\f';
        return;
      case 'n':
        out += '\n';
        return;
      case 'r':
        out += '\r';
        return;
      case 't':
        out += '\t';
        return;
      case 'u':
        break;
      default:
        Fail(at, "invalid escape '\\" + std::string(at + 1, p_) + "' in a string");
    }
    uint32_t cp = Hex4(at);
    if (cp >= 0xDC00 && cp <= 0xDFFF)
      Fail(at, "low surrogate \\u" + Hex(cp, 4) + " without a high surrogate before it");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      const char* low = p_;
      auto unpaired = [&] {
        Fail(at, "high surrogate \\u" + Hex(cp, 4) +
                     " must be followed by a low surrogate \\uDC00..\\uDFFF");
      };
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') unpaired();
      p_ += 2;
      uint32_t lo = Hex4(low);
      if (lo < 0xDC00 || lo > 0xDFFF) unpaired();
      cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
    }
    AppendUtf8(out, cp);
  }

  // The 4 hex digits after "\u"; `at` is the escape's backslash.
  uint32_t Hex4(const char* at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      int d = p_ != end_ ? HexDigit(*p_) : -1;
      if (d < 0) Fail(at, "'\\u' must be followed by 4 hex digits");
      v = v << 4 | static_cast<uint32_t>(d);
      ++p_;
    }
    return v;
  }

  // One multi-byte UTF-8 character, checked as RFC 3629 has it (no overlong forms, no
  // surrogates, nothing past U+10FFFF).
  void Utf8() {
    auto lead = static_cast<unsigned char>(*p_);
    int follow = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the first continuation byte
    // Leads C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so they
    // end in the error below, as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2;
      // After E0 or F0 a lower byte would make an overlong form; after ED a higher one would make
      // a surrogate, and after F4 a character past U+10FFFF.
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      Fail(p_, "ill-formed UTF-8 byte 0x" + Hex(lead, 2) + " inside a string");
    }
    for (int i = 1; i <= follow; ++i) {
      if (end_ - p_ <= i) Fail(end_, "unexpected end of input inside a string");
      auto b = static_cast<unsigned char>(p_[i]);
      if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF))
        Fail(p_, "ill-formed UTF-8 sequence inside a string");
    }
    p_ += follow + 1;
  }

  // Compares only the length of the word: truefalse gets past here and fails in the caller, which
  // expects a separator or the end.
  void Literal(const char* word) {
    size_t n = std::strlen(word);
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0)
      Fail(p_, std::string("invalid literal; expected '") + word + "'");
    p_ += n;
  }

  // Checks the grammar by hand and adds up the integer part on the way. Whole numbers that fit 64
  // bits stay exact: Unsigned without a minus, Integer with one, so -0 becomes the integer 0. The
  // rest are converted from start again as doubles.
  JsonValue Number() {
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative) ++p_;
    auto digits = [&](const char* after) {
      if (p_ == end_ || !IsDigit(*p_))
        Fail(p_, std::string("invalid number: expected a digit ") + after + ", found " + Found(p_));
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    };
    uint64_t magnitude = 0;
    bool tooBig = false;
    if (p_ != end_ && *p_ == '0') {
      ++p_;
      if (p_ != end_ && IsDigit(*p_)) Fail(start, "invalid number: leading zero");
    } else {
      const char* first = p_;
      digits("after '-'");
      for (const char* d = first; d != p_; ++d) {
        auto v = static_cast<uint64_t>(*d - '0');
        // Asks before multiplying whether the result would pass UINT64_MAX: 18446744073709551615
        // still fits, while 18446744073709551616 goes on as a double and its wrapped magnitude is
        // not used.
        if (magnitude > (UINT64_MAX - v) / 10) tooBig = true;
        magnitude = magnitude * 10 + v;
      }
    }
    bool integer = true;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      integer = false;
      digits("after '.'");
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      integer = false;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      digits("in the exponent");
    }
    JsonValue v;
    if (integer && !tooBig) {
      if (!negative) {
        v.type = Type::Unsigned;
        v.uinteger = magnitude;
        return v;
      }
      // One more than INT64_MAX is let through because -2^63 fits an int64_t; negating while still
      // unsigned cannot overflow.
      if (magnitude <= static_cast<uint64_t>(INT64_MAX) + 1) {
        v.type = Type::Integer;
        v.integer = static_cast<int64_t>(0 - magnitude);
        return v;
      }
    }
    double value = 0.0;
    auto [end, ec] = FromChars(start, p_, value);
    if (ec != std::errc() || end != p_) {
      // Out of from_chars' range: strtod gives the tiny value rounded (to 0 at worst), or an
      // infinity.
      std::string token(start, p_);
      value = std::strtod(token.c_str(), nullptr);
    }
    // Text such as 1e999 comes out as an infinity, which JSON cannot express, so it is refused
    // instead of stored.
    if (!std::isfinite(value)) Fail(start, "number out of range: " + std::string(start, p_));
    v.type = Type::Float;
    v.number = value;
    return v;
  }

  static constexpr size_t kBlockBytes = 64 * 1024;

  JsonDocument& doc_;
  const char* p_;
  const char* end_;
  std::byte* blockEnd_ = nullptr;
  std::vector<JsonValue> values_;
  std::vector<JsonMember> members_;
  std::string decoded_;  // a string with escapes, while it is read
};

const JsonValue* JsonValue::Find(std::string_view key) const {
  // Null can mean that this is no object or that the key is missing. A result points into the
  // document and lasts no longer than it does.
  if (type != Type::Object) return nullptr;
  for (const JsonMember* m = members; m != members + size; ++m)
    if (m->key == key) return &m->value;
  return nullptr;
}

const char* JsonValue::Describe() const {
  switch (type) {
    case Type::Null:
      return "null";
    case Type::Boolean:
      return "a boolean";
    case Type::Integer:
    case Type::Unsigned:
      return "an integer";
    case Type::Float:
      return "a number";
    case Type::String:
      return "a string";
    case Type::Array:
      return "an array";
    case Type::Object:
      return "an object";
  }
  return "an unknown value";
}

namespace {

// Line and column of `at`, counting from `begin`.
JsonError Locate(const char* begin, const Malformed& m) {
  JsonError error;
  error.line = 1;
  const char* lineStart = begin;
  for (const char* c = begin; c != m.at; ++c)
    if (*c == '\n') {
      ++error.line;
      lineStart = c + 1;
    }
  // Columns start at 1 and count bytes, so a two-byte character earlier in the line moves the
  // column by two.
  error.column = static_cast<size_t>(m.at - lineStart) + 1;
  error.what = m.what;
  return error;
}

}  // namespace

bool ReadJson(std::string_view text, JsonDocument& out, JsonError& error) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // A byte order mark is skipped by moving begin itself, so it does not count towards the column
  // of an error.
  if (text.size() >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) begin += 3;
  // Drops what the document held, so pointers and strings taken from it before this call must not
  // be used any more.
  out = JsonDocument();
  try {
    JsonDocumentBuilder(out, begin, end).Document();
    return true;
  } catch (const Malformed& m) {
    error = Locate(begin, m);
    return false;
  }
}

}  // namespace rh
