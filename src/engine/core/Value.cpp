/*
 * Turns a Value into text: ToString gives what it holds, KindName its kind in words.
 */
#include "engine/core/Value.h"

#include <cstdio>

namespace rh {

std::string ToString(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      char buf[64];
      // Six significant digits: 2.0 prints as 2, and 1234567.0 as 1.23457e+06.
      std::snprintf(buf, sizeof buf, "%g", d);
      return buf;
    }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
  };
  return std::visit(Visitor{}, v);
}

std::string KindName(const Value& v) {
  // The cases are positions in Value's list of alternatives, so both must change together.
  switch (v.index()) {
    case 1:
      return "a boolean";
    case 2:
      return "an integer";
    case 3:
      return "a number";
    case 4:
      return "a string";
    default:
      return "nothing";
  }
}

}  // namespace rh
