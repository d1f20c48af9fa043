#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace rh {

// A loosely typed value: what a scenario writes into a field or passes to a method, and what
// a field reads back as.
using Value = std::variant<std::monostate, bool, int64_t, double, std::string>;

inline bool IsNumber(const Value& v) {
  return std::holds_alternative<int64_t>(v) || std::holds_alternative<double>(v);
}
inline double AsDouble(const Value& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  return 0.0;
}
std::string ToString(const Value& v);
std::string KindName(const Value& v);

}  // namespace rh
