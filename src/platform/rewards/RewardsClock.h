#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rockhaul::rewards {

// Local civil time in whole seconds since 1970-01-01T00:00 local, so that a calendar day is
// a plain division and stored dates read the same in every time zone.
using LocalSeconds = int64_t;
inline constexpr LocalSeconds kSecondsPerDay = 86400;

// The rewards' clock: the system's local time unless a test or scenario sets its own.
LocalSeconds Now();
// A null clock goes back to the system's.
void SetClock(std::function<LocalSeconds()> clock);

// The calendar day (days since 1970-01-01) of a moment, rounding down before 1970 too.
int64_t DayOf(LocalSeconds t);

// "2025-01-31", "2025-01-31T09:00" or "2025-01-31T09:00:00"; nothing for anything else.
std::optional<LocalSeconds> ParseDateTime(std::string_view text);
std::string FormatDateTime(LocalSeconds t);  // "2025-01-31T09:00:00"
std::string FormatDate(int64_t day);         // "2025-01-31"

}  // namespace rockhaul::rewards
