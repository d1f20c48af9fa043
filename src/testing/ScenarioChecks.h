#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "testing/ObjectFinder.h"
#include "testing/ScenarioExtensions.h"
#include "testing/ScenarioParser.h"
#include "testing/ScenarioTrace.h"

namespace rh {
struct FieldInfo;
}

namespace rockhaul {

// What the expect commands look at.
struct CheckEnv {
  rh::Engine& engine;
  const ObjectFinder& finder;
  const ScenarioTrace& trace;
  // The state hash that `print hash` wrote last; none before it has run.
  std::optional<uint64_t> printedHash;
};

// Evaluates an expect command that the runner knows itself; nullopt for the kinds it leaves
// to extensions (`expect control-mode`).
std::optional<CheckResult> CheckBuiltin(const ScenarioCommand& expect, const CheckEnv& env);
bool IsBuiltinCheck(std::string_view name);

// "" when the field reads and writes as a plain value (a number, a boolean or a text), else
// why `expect field` and `set field` cannot use it.
std::string PlainFieldError(const rh::FieldInfo& field, const std::string& written);

// The value of a field as a scenario compares it: numbers within 0.0001, integers exactly.
bool FieldValueMatches(const rh::Value& actual, const rh::Value& expected);

}  // namespace rockhaul
