#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/UiPointers.h"

#include "testing/HeadlessServices.h"
#include "testing/ObjectFinder.h"
#include "testing/ScenarioExtensions.h"
#include "testing/ScenarioFrontEnd.h"
#include "testing/ScenarioParser.h"
#include "testing/ScenarioTrace.h"

namespace rockhaul {

class Game;

struct ScenarioSettings {
  // Frames per second of unscaled time; every frame is 1/framesPerSecond seconds long.
  double framesPerSecond = 60.0;
  // The game's commands and expectations; null for none.
  const ScenarioExtensions* extensions = nullptr;
  std::ostream* trace = nullptr;   // null: standard output
  std::ostream* errors = nullptr;  // null: standard error
  // Log lines written while the game was set up, before the trace began (a damaged saved
  // progress file moved aside): traced first.
  std::vector<std::string> earlierLogs;
  // What the frames run on; null: the game alone, headless.
  ScenarioFrontEnd* frontEnd = nullptr;
};

// Runs a parsed scenario against a game, headless or on a front end, as fast as the machine
// allows, on a fixed step whatever the front end: the exit
// status is 0 when every expectation held, 1 at the first one that failed, 2 when the file
// names something that does not exist or asks for something this build cannot do.
class ScenarioRunner {
 public:
  // `file` names the scenario in messages. Seeds the random generator with 1.
  ScenarioRunner(Game& game, std::string file, ScenarioSettings settings = {});
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Checks every name the commands use, then runs them in order up to the first failure.
  int Run(const std::vector<ScenarioCommand>& commands);
  // "FILE:LINE: ..." of the failure or error that ended the run; "" after a run that held.
  const std::string& message() const { return message_; }
  int64_t framesRun() const { return framesRun_; }

 private:
  struct Status {
    int code = 0;  // 0 ok, 1 an expectation failed, 2 an error in the file
    std::string message;
    int line = 0;  // set for a queued action, which fails in a later command's frames
    static Status Ok() { return {}; }
    static Status Failed(const std::string& expected, const std::string& found) {
      return {1, "expected " + expected + ", found " + found};
    }
    static Status Error(std::string message) { return {2, std::move(message)}; }
    static Status Of(const CheckResult& r);
  };
  using Handler = Status (ScenarioRunner::*)(const ScenarioCommand&);

  static const std::map<std::string, Handler, std::less<>>& Handlers();
  Status Validate(const ScenarioCommand& cmd) const;
  Status ValidateNames(const ScenarioCommand& cmd) const;
  Status Execute(const ScenarioCommand& cmd);
  int Report(const Status& status, int line);

  // Frames.
  Status RunFrames(int64_t count);
  Status StepFrame();
  // One frame on the front end, after the extensions' steps before a frame; counted.
  Status Frame();
  int64_t FramesFor(double seconds) const;
  void Queue(std::function<Status()> action);
  // `inInput` runs in the input phase of the next frame; `atStart`, when given, as that frame
  // begins, before the input phase, in order with the queued actions: what reaches the game
  // through a front end's own input or the scenario's pointers.
  void Queue(std::function<void()> inInput, std::function<void()> atStart);
  // Runs a pointer action as the frame begins, as a front end's events reach its pointers.
  void QueuePointer(std::function<void()> action);
  CheckResult Evaluate(const ScenarioCommand& expect);
  // The object a command acts on, or the failure that explains why there is none.
  Status Find(const ScenarioArg& ref, rh::GameObject*& out, bool includeHidden = false) const;

  // Commands, in the order of the language's tables.
  Status Seed(const ScenarioCommand& cmd);
  Status Random(const ScenarioCommand& cmd);
  Status SetInt(const ScenarioCommand& cmd);
  Status SetStr(const ScenarioCommand& cmd);
  Status Boot(const ScenarioCommand& cmd);
  Status Load(const ScenarioCommand& cmd);
  Status Wait(const ScenarioCommand& cmd);
  Status Frames(const ScenarioCommand& cmd);
  Status Until(const ScenarioCommand& cmd);
  Status Click(const ScenarioCommand& cmd);
  Status ClickAt(const ScenarioCommand& cmd);
  Status Call(const ScenarioCommand& cmd);
  Status Slide(const ScenarioCommand& cmd);
  Status Touch(const ScenarioCommand& cmd);
  Status Place(const ScenarioCommand& cmd);
  Status Contact(const ScenarioCommand& cmd);
  Status Spawn(const ScenarioCommand& cmd);
  Status SetActive(const ScenarioCommand& cmd);
  Status SetField(const ScenarioCommand& cmd);
  Status Screenshot(const ScenarioCommand& cmd);
  Status Expect(const ScenarioCommand& cmd);
  Status Mark(const ScenarioCommand& cmd);
  Status Print(const ScenarioCommand& cmd);
  void PrintTree();
  void PrintPrefs();
  void PrintFields(const std::string& className);

  Game& game_;
  rh::Engine& engine_;
  std::string file_;
  ScenarioSettings settings_;
  ScenarioExtensions noExtensions_;
  const ScenarioExtensions& extensions_;
  std::ostream& errors_;
  ScenarioTrace trace_;
  HeadlessServices services_;
  ObjectFinder finder_;
  rh::UiPointers pointers_;
  std::set<int64_t> fingersDown_;  // as of the commands read so far
  ScenarioContext context_;

  struct Queued {
    std::function<void()> inInput;  // may be empty
    std::function<void()> atStart;  // may be empty
  };
  std::vector<Queued> queued_;
  std::unique_ptr<ScenarioFrontEnd> headless_;
  ScenarioFrontEnd& frontEnd_;
  int shotLine_ = 0;  // of the latest `screenshot`, which a later frame takes
  std::optional<Status> actionFailure_;
  int64_t framesRun_ = 0;
  std::optional<uint64_t> printedHash_;
  std::string message_;
};

}  // namespace rockhaul
