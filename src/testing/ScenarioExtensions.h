#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace rh {
class Engine;
class UiPointers;
}  // namespace rh

namespace rockhaul {

class Game;
class HeadlessServices;

// The outcome of a check: it held, it failed (what was expected, what was found), or the
// file asks for something that cannot be checked (an error: exit status 2).
struct CheckResult {
  enum class Kind { kHeld, kFailed, kError };
  Kind kind = Kind::kHeld;
  std::string expected;
  std::string found;
  std::string error;

  static CheckResult Held() { return {}; }
  static CheckResult Failed(std::string expected, std::string found) {
    return {Kind::kFailed, std::move(expected), std::move(found), {}};
  }
  static CheckResult Error(std::string message) {
    return {Kind::kError, {}, {}, std::move(message)};
  }
  bool held() const { return kind == Kind::kHeld; }
};

// What an extension may use while the runner runs it.
struct ScenarioContext {
  Game& game;
  rh::Engine& engine;
  // Writes one line to the trace.
  std::function<void(std::string_view)> trace;
  // Runs an action in the input phase of the next frame that the scenario runs.
  std::function<void(std::function<void()>)> queue;
  // Presses or releases a key for the next frame that the scenario runs, through the front
  // end's keyboard.
  std::function<void(rh::Key key, bool down)> key;
  // Engine trace events since the last `mark` ("ad request", "sound Horn honk", ...).
  const std::vector<std::string>& events;
  // The scenario's fingers on the UI (`touch`), as a front end's pointers.
  const rh::UiPointers& pointers;
  // The run's advertising and link services.
  HeadlessServices& services;
};

// Commands and expectations that the game's modules provide (the vehicle's `drive`, the
// rewards' `clock`, ...). The runner looks here for whatever it does not do itself; shapes of
// the arguments were checked by the parser, so a handler gets them as written.
class ScenarioExtensions {
 public:
  // Returns an error text (exit status 2) or "".
  using Command =
      std::function<std::string(const std::vector<std::string>& args, ScenarioContext& context)>;
  using Expectation =
      std::function<CheckResult(const std::vector<std::string>& args, ScenarioContext& context)>;

  // `name` as the language spells it: "drive", "clock". A second registration replaces.
  void RegisterCommand(std::string name, Command command);
  // `kind` is the word after expect: "control-mode".
  void RegisterExpectation(std::string kind, Expectation expectation);
  // Runs before every frame, once that frame's input has reached the pointers, as a front end
  // reports what its pointers hold.
  void RegisterBeforeFrame(std::function<void(ScenarioContext& context)> step);
  void BeforeFrame(ScenarioContext& context) const;

  const Command* FindCommand(std::string_view name) const;
  const Expectation* FindExpectation(std::string_view kind) const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
  std::map<std::string, Expectation, std::less<>> expectations_;
  std::vector<std::function<void(ScenarioContext&)>> beforeFrame_;
};

// Fills in the commands and expectations that the game's modules offer
// (GameScenarioExtensions.cpp).
void RegisterGameScenarioExtensions(ScenarioExtensions& extensions);
// The modules' own parts of it.
void RegisterVehicleScenarioExtensions(ScenarioExtensions& extensions);  // driving, held controls
void RegisterRewardsScenarioExtensions(ScenarioExtensions& extensions);  // the rewards clock

}  // namespace rockhaul
