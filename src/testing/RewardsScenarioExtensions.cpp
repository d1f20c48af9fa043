// The rewards' scenario command: `clock DATE-TIME` sets the rewards' clock to a local time,
// `clock +SECONDS` moves it on. Between the two the clock stands still, so that a claim's
// moment is exactly what the file says.
#include <cmath>
#include <string>
#include <vector>

#include "platform/rewards/RewardsClock.h"
#include "testing/ScenarioExtensions.h"

namespace rockhaul {

void RegisterRewardsScenarioExtensions(ScenarioExtensions& extensions);

namespace {

// The parser has already checked the shape of the word.
std::string ClockCommand(const std::vector<std::string>& args, ScenarioContext& context) {
  const std::string& word = args[0];
  rewards::LocalSeconds now = rewards::Now();
  if (word.front() == '+') {
    now += static_cast<rewards::LocalSeconds>(std::llround(std::stod(word.substr(1))));
  } else {
    std::optional<rewards::LocalSeconds> set = rewards::ParseDateTime(word);
    if (!set) return "clock: '" + word + "' is no date and time of the calendar";
    now = *set;
  }
  rewards::SetClock([now] { return now; });
  context.trace("clock " + rewards::FormatDateTime(now));
  return "";
}

}  // namespace

void RegisterRewardsScenarioExtensions(ScenarioExtensions& extensions) {
  extensions.RegisterCommand("clock", ClockCommand);
}

}  // namespace rockhaul
