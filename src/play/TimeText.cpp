#include "play/TimeText.h"

#include <cmath>
#include <cstdio>

namespace rockhaul {
namespace {
std::string TwoDigits(double v) {
  char buf[32];
  long long n = static_cast<long long>(v);
  if (n < 0) {
    std::snprintf(buf, sizeof buf, "-%02lld", -n);
  } else {
    std::snprintf(buf, sizeof buf, "%02lld", n);
  }
  return buf;
}
}  // namespace

std::string TimeText(float seconds) {
  double minutes = std::floor(seconds / 60.0);
  // fmod keeps the sign of the value, as the display expects.
  double secs = std::floor(std::fmod(static_cast<double>(seconds), 60.0));
  return TwoDigits(minutes) + " : " + TwoDigits(secs);
}

}  // namespace rockhaul
