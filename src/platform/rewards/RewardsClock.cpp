/*
 * Turns moments into day numbers and text and back, all counted in local seconds. Now asks the
 * clock held in Override when one is set, and the system otherwise. DayOf rounds down, and
 * FormatDateTime relies on that to split a moment into its date and time of day.
 */
#include "platform/rewards/RewardsClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <regex>

namespace rockhaul::rewards {

namespace {

std::function<LocalSeconds()>& Override() {
  static std::function<LocalSeconds()> clock;
  return clock;
}

// Adding the zone's offset turns UTC seconds into wall time: at UTC+2, 23:00 UTC already belongs
// to the next day.
LocalSeconds SystemNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<LocalSeconds>(now) + local.tm_gmtoff;
}

// Integer division rounds toward zero, so one is taken off when a remainder is left and the signs
// differ: -1 / 86400 gives 0 and becomes day -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::chrono::year_month_day CivilOf(int64_t day) {
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

}  // namespace

LocalSeconds Now() {
  return Override() ? Override()() : SystemNow();
}

void SetClock(std::function<LocalSeconds()> clock) {
  Override() = std::move(clock);
}

int64_t DayOf(LocalSeconds t) {
  return FloorDiv(t, kSecondsPerDay);
}

std::optional<LocalSeconds> ParseDateTime(std::string_view text) {
  static const std::regex kForm(R"((\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2})(?::(\d{2}))?)?)");
  std::cmatch m;
  if (!std::regex_match(text.begin(), text.end(), m, kForm)) return std::nullopt;
  auto number = [&m](int i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
  std::chrono::year_month_day date{std::chrono::year{number(1)},
                                   std::chrono::month{static_cast<unsigned>(number(2))},
                                   std::chrono::day{static_cast<unsigned>(number(3))}};
  int hour = number(4), minute = number(5), second = number(6);
  // The pattern checks digits only, so 2025-02-30 gets this far and is refused here. A time left
  // out has become midnight.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  int64_t day = std::chrono::sys_days{date}.time_since_epoch().count();
  return day * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

std::string FormatDate(int64_t day) {
  std::chrono::year_month_day d = CivilOf(day);
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return out;
}

std::string FormatDateTime(LocalSeconds t) {
  int64_t day = DayOf(t);
  int64_t s = t - day * kSecondsPerDay;
  char out[16];
  std::snprintf(out, sizeof out, "T%02d:%02d:%02d", static_cast<int>(s / 3600),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return FormatDate(day) + out;
}

}  // namespace rockhaul::rewards
