#pragma once
// The few C++20 library pieces the web build's libc++ 13 lacks. Each name here is the standard
// one where the library has it, else a small stand-in of ours that behaves the same on the
// inputs the game gives it.
#include <charconv>
#include <cstddef>
#include <memory>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace rh {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

// The stand-ins, built everywhere so the desktop build's tests hold them to the standard ones.
namespace portable {
// Shortest text that reads back as the same value, in the shorter of plain and exponent form
// (plain on a tie): std::to_chars without a format.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
// A decimal number as std::from_chars reads it: no leading space or '+', no hex; out of range
// reports result_out_of_range and leaves `value` as it was.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
}  // namespace portable

#ifdef __cpp_lib_to_chars
inline std::to_chars_result ToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}
inline std::to_chars_result ToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
using portable::FromChars;
using portable::ToChars;
#endif

// A byte buffer whose contents start undefined (it is written before it is read).
inline std::unique_ptr<std::byte[]> UninitialisedBytes(std::size_t size) {
#ifdef __cpp_lib_smart_ptr_for_overwrite
  return std::make_unique_for_overwrite<std::byte[]>(size);
#else
  return std::unique_ptr<std::byte[]>(new std::byte[size]);
#endif
}

}  // namespace rh
