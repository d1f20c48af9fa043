#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace rockhaul {

// One word of a scenario line. `quoted` is true when the word began with a double quote, so
// that "~x" is a text and ~x a pattern, and "5" a string and 5 a number.
struct ScenarioWord {
  std::string text;
  bool quoted = false;
  bool operator==(const ScenarioWord&) const = default;
};

// Splits one line into words: spaces separate words, `#` at the start of a word begins a
// comment, double quotes group spaces into a word, and inside them \" and \\ stand for " and
// \ (any other backslash is kept as written). Returns false with `error` for an unclosed quote.
bool SplitScenarioLine(std::string_view line, std::vector<ScenarioWord>& words, std::string& error);

// A reference to an object: `Class`, `Class.Field`, `Class.Field[i]`, `@Name`, `@A/B`, `tag:T`.
struct ScenarioRef {
  enum class Kind { kClass, kField, kName, kTag };
  Kind kind = Kind::kName;
  std::string className;  // kClass, kField
  std::string field;      // kField (also a method name in `call`)
  int index = -1;         // kField: element of a list field, -1 for none
  std::string name;       // kName: name or path; kTag: the tag
  std::string written;    // as in the file, for messages
};

// One argument, parsed into the shape its place in the command asks for.
struct ScenarioArg {
  std::string text;  // as written, quotes removed
  bool quoted = false;
  rh::Value value;               // where a value, number, boolean or text goes
  std::optional<double> number;  // numbers; empty for the `_` of an axis
  ScenarioRef ref;               // where a reference goes
  bool regex = false;            // a `~PATTERN` text (pattern in `text` without the ~)
};

// A parsed command. `name` is the command as the language names it: "wait", "set field",
// "expect text", ... Keyed parts (`tag`, `at`, `with`, `local`, `tol`, `max`) go to options.
struct ScenarioCommand {
  int line = 0;
  std::string name;
  std::vector<ScenarioArg> args;
  std::map<std::string, std::vector<ScenarioArg>, std::less<>> options;
  std::vector<ScenarioWord> words;                   // the arguments as written
  std::shared_ptr<const ScenarioCommand> condition;  // `until`: the expect command

  bool has(std::string_view option) const { return options.find(option) != options.end(); }
  const std::vector<ScenarioArg>& option(std::string_view key) const;
  // The command as written, for messages ("text @Score \"10\"").
  std::string Written() const;
};

struct ParsedScenario {
  std::vector<ScenarioCommand> commands;
  std::string error;  // "FILE:LINE: message" when the file does not parse
  int errorLine = 0;
  bool ok() const { return error.empty(); }
};

// Parses a scenario's text; every command's argument shapes are checked here, names of
// classes, fields and scenes when the run starts.
ParsedScenario ParseScenario(std::string_view text, const std::string& file);

// Parses one reference word; returns false with `error` when it is no reference.
bool ParseScenarioRef(const ScenarioWord& word, ScenarioRef& ref, std::string& error);

}  // namespace rockhaul
