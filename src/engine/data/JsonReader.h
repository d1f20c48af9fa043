#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

// Where and why a JSON text is malformed; line and column count from 1, columns in bytes.
struct JsonError {
  size_t line = 0;
  size_t column = 0;
  std::string what;
  // "parse error at line L, column C: what"
  std::string Message() const;
};

struct JsonMember;

// One value of a read document: non-negative integers as Unsigned, negative ones as Integer,
// integers out of 64-bit range and all other numbers as Float; object members sorted by key, the
// last of repeated keys winning.
struct JsonValue {
  enum class Type : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
  Type type = Type::Null;
  uint32_t size = 0;  // bytes of a string, elements of an array, members of an object
  union {
    bool boolean;
    int64_t integer;
    uint64_t uinteger;
    double number;
    const char* chars;
    const JsonValue* elements;
    const JsonMember* members;
  };

  JsonValue() : integer(0) {}
  bool is(Type t) const { return type == t; }
  bool IsInteger() const { return type == Type::Integer || type == Type::Unsigned; }
  bool IsNumber() const { return IsInteger() || type == Type::Float; }
  // A number cast straight to T from the kind it holds (so a large integer rounds once).
  template <class T>
  T As() const {
    return type == Type::Integer    ? static_cast<T>(integer)
           : type == Type::Unsigned ? static_cast<T>(uinteger)
                                    : static_cast<T>(number);
  }
  // "a string", "an integer", "an array", ... for messages.
  const char* Describe() const;
  std::string_view string() const { return {chars, size}; }
  const JsonValue* begin() const { return elements; }
  const JsonValue* end() const { return elements + size; }
  // The member of an object with that key, or null (also when this is no object).
  const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

// A read document: its values and strings live in the document's own blocks, so the text may
// go once it is read. Not copyable; values point into it.
class JsonDocument {
 public:
  JsonDocument() = default;
  JsonDocument(JsonDocument&&) noexcept = default;
  JsonDocument& operator=(JsonDocument&&) noexcept = default;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  const JsonValue& root() const { return root_; }

 private:
  friend class JsonDocumentBuilder;
  JsonValue root_;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  size_t left_ = 0;  // free bytes at the end of the last block
};

// Arrays and objects may nest this deep.
constexpr int kMaxJsonDepth = 512;

// Strict JSON (RFC 8259, UTF-8, an optional leading byte order mark), refusing numbers too
// large for a double. Returns false with `error` set on malformed text; `out` is then
// unspecified.
bool ReadJson(std::string_view text, JsonDocument& out, JsonError& error);

}  // namespace rh
