/*
 * Stores handlers under their names in maps and finds them again, with nullptr for an unknown
 * name. A pointer from either lookup refers to the map's own element: it survives other
 * registrations, but registering the same name again changes the handler behind it. Frame steps
 * run in the order they were added.
 */
#include "testing/ScenarioExtensions.h"

namespace rockhaul {

void ScenarioExtensions::RegisterCommand(std::string name, Command command) {
  commands_[std::move(name)] = std::move(command);
}

void ScenarioExtensions::RegisterExpectation(std::string kind, Expectation expectation) {
  expectations_[std::move(kind)] = std::move(expectation);
}

void ScenarioExtensions::RegisterBeforeFrame(std::function<void(ScenarioContext&)> step) {
  beforeFrame_.push_back(std::move(step));
}

void ScenarioExtensions::BeforeFrame(ScenarioContext& context) const {
  for (const auto& step : beforeFrame_) step(context);
}

const ScenarioExtensions::Command* ScenarioExtensions::FindCommand(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

const ScenarioExtensions::Expectation* ScenarioExtensions::FindExpectation(
    std::string_view kind) const {
  auto it = expectations_.find(kind);
  return it == expectations_.end() ? nullptr : &it->second;
}

}  // namespace rockhaul
