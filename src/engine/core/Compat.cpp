/*
 * Writes floating-point numbers as short text that reads back exactly, and parses decimal text, on
 * top of snprintf, strtof and strtod. Writing works by trial: the sign is set aside, digits are
 * added until the text reads back as the same value, and the shorter of two layouts of those
 * digits is copied out. Reading walks the grammar by hand first and hands strtod just the accepted
 * characters. No state is kept between calls.
 */
#include "engine/core/Compat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace rh::portable {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Case-insensitive: does [p, last) start with the lower-case `word`?
bool StartsWith(const char* p, const char* last, const char* word) {
  size_t n = std::strlen(word);
  // The text need not be terminated, so the length is checked before any character is read.
  if (static_cast<size_t>(last - p) < n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((p[i] | 0x20) != word[i]) return false;
  return true;
}

template <typename F>
bool ReadsBack(const char* text, F value) {
  // A float must be parsed as a float: read as a double, "0.1" would not equal 0.1f and extra
  // digits would be kept.
  if constexpr (std::is_same_v<F, float>) return std::strtof(text, nullptr) == value;
  return std::strtod(text, nullptr) == value;
}

// The digits and decimal exponent of the shortest exponent form that reads back as `value`.
template <typename F>
std::string ShortestDigits(F value, int& exponent) {
  char text[48];
  // The last try has max_digits10 significant digits (17 for double, 9 for float), enough for any
  // finite value, so the text left behind always reads back. 1500 fails as "2e+03" and passes as
  // "1.5e+03", giving digits "15" and exponent 3.
  for (int precision = 0; precision < std::numeric_limits<F>::max_digits10; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    if (ReadsBack(text, value)) break;
  }
  const char* e = std::strchr(text, 'e');
  exponent = std::atoi(e + 1);
  std::string digits;
  for (const char* p = text; p != e; ++p)
    if (IsDigit(*p)) digits += *p;
  return digits;
}

// A whole number is written with all its digits, as the exact value has them, not the
// shortest digits padded with zeros (the standard library's way).
std::string PlainForm(const std::string& digits, int exponent, double magnitude) {
  int n = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(-exponent - 1, '0') + digits;
  // No digit falls after the point, as with "15" and exponent 3. The largest double has 309
  // digits, which the buffer holds.
  if (exponent >= n - 1) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", magnitude);
    return text;
  }
  return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

std::string ExponentForm(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + tail;
}

template <typename F>
std::to_chars_result Shortest(char* first, char* last, F value) {
  std::string text = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (value == 0) {
    text += "0";
  } else {
    int exponent = 0;
    F magnitude = std::fabs(value);
    std::string digits = ShortestDigits(magnitude, exponent);
    std::string plain = PlainForm(digits, exponent, magnitude),
                scientific = ExponentForm(digits, exponent);
    // 100000 becomes "1e+05", five characters against six; 10000 ties at five and stays plain.
    text += plain.size() <= scientific.size() ? plain : scientific;
  }
  // Text that does not fit leaves the buffer untouched; text that fits gets no terminator.
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
  return Shortest(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
  return Shortest(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  const char* p = first;
  bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (StartsWith(p, last, "inf")) {
    p += StartsWith(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return {p, std::errc()};
  }
  if (StartsWith(p, last, "nan")) {
    p += 3;
    // An optional "(chars)" belongs to the number only when it is closed.
    const char* q = p;
    if (q != last && *q == '(') {
      ++q;
      while (q != last &&
             (IsDigit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_'))
        ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<double>::quiet_NaN()
                     : std::numeric_limits<double>::quiet_NaN();
    return {p, std::errc()};
  }
  bool anyDigit = false, nonZero = false;
  auto digits = [&] {
    for (; p != last && IsDigit(*p); ++p) {
      anyDigit = true;
      nonZero |= *p != '0';
    }
  };
  digits();
  if (p != last && *p == '.') {
    ++p;
    digits();
  }
  // "5." and ".5" pass, but a lone "." or "-" fails with `value` unchanged.
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    // The exponent counts only if it has a digit: "2e+" reads as 2 and stops at the 'e'.
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  // strtod wants a terminated string and reads no further than the number checked above.
  std::string token(first, p);
  double read = std::strtod(token.c_str(), nullptr);
  // A zero result is an underflow only when the mantissa had a nonzero digit: "1e-400" is out of
  // range, "0e5" is a plain 0.
  if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

}  // namespace rh::portable
