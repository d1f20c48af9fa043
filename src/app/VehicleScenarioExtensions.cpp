// The vehicle package's scenario commands: `control-mode N` and `expect control-mode N`.
#include <string>
#include <vector>

#include "app/ScenarioExtensions.h"
#include "platform/vehicle/ControlMode.h"

namespace rockhaul {

namespace {

// The parser has already checked that the word is an integer from 0 to 3.
std::string ControlModeCommand(const std::vector<std::string>& args, ScenarioContext&) {
  vehicle::SetControlMode(std::stoi(args[0]));
  return "";
}

CheckResult ExpectControlMode(const std::vector<std::string>& args, ScenarioContext&) {
  int expected = std::stoi(args[0]);
  int found = vehicle::GetControlMode();
  if (found == expected) return CheckResult::Held();
  return CheckResult::Failed("control mode " + std::to_string(expected),
                             "control mode " + std::to_string(found));
}

}  // namespace

void RegisterVehicleScenarioExtensions(ScenarioExtensions& extensions) {
  extensions.RegisterCommand("control-mode", ControlModeCommand);
  extensions.RegisterExpectation("control-mode", ExpectControlMode);
}

}  // namespace rockhaul
