#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/ObjectFinder.h"
#include "app/ScenarioExtensions.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioTrace.h"

namespace rockhaul {

// What the expect commands look at.
struct CheckEnv {
  rh::Engine& engine;
  const ObjectFinder& finder;
  const ScenarioTrace& trace;
};

// Evaluates an expect command that the runner knows itself; nullopt for the kinds it leaves
// to extensions (`expect control-mode`).
std::optional<CheckResult> CheckBuiltin(const ScenarioCommand& expect, const CheckEnv& env);
bool IsBuiltinCheck(std::string_view name);

// The value of a field as a scenario compares it: numbers within 0.0001, integers exactly.
bool FieldValueMatches(const rh::Value& actual, const rh::Value& expected);

}  // namespace rockhaul
