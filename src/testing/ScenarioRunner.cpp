/*
 * Plays a parsed scenario against a game in two passes: all commands are checked for unknown
 * names, then run in file order until one fails. A command either acts at once or queues work, and
 * queued work reaches the game only when a later command steps a frame. The stepping code empties
 * that queue, runs the frame and picks up a failure that a queued action left in shared state, so
 * such an action reports in a later command's time but with its own line. Checks read the state as
 * it stands when their command is reached and step no frame themselves. Status codes 0, 1 and 2
 * travel unchanged from the handlers to the exit status.
 */
#include "testing/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/Game.h"
#include "testing/HeadlessFrontEnd.h"
#include "testing/ScenarioChecks.h"
#include "testing/StateHash.h"

namespace rockhaul {

namespace {

// At the default 60 frames per second this lets an `until` without `max` step up to 36000 frames.
constexpr double kDefaultUntilSeconds = 600.0;

// The trailing space is part of the test and makes the prefix 7 characters long, which the
// substr(7) calls rely on: "expect text" gives "text".
bool IsExpect(const std::string& name) {
  return name.rfind("expect ", 0) == 0;
}

std::string NotAvailable(const std::string& name) {
  return "'" + name + "' is not available in this build yet";
}

// Drops the `quoted` flag, so an extension sees "5" and 5 as the same word.
std::vector<std::string> Texts(const std::vector<ScenarioWord>& words) {
  std::vector<std::string> out;
  for (const ScenarioWord& w : words) out.push_back(w.text);
  return out;
}

// A null entry is listed as none and keeps its place, so positions match the list: ['Hud/Score',
// none].
std::string ObjectList(const std::vector<rh::GameObject*>& objects) {
  std::string out = "[";
  for (size_t i = 0; i < objects.size(); ++i)
    out += (i ? ", " : "") + (objects[i] ? "'" + objects[i]->path() + "'" : std::string("none"));
  return out + "]";
}

}  // namespace

// Held becomes code 0, failed 1 and error 2, so a check that could not be made ends the run
// differently from one that was made and did not hold.
ScenarioRunner::Status ScenarioRunner::Status::Of(const CheckResult& r) {
  switch (r.kind) {
    case CheckResult::Kind::kHeld:
      return Ok();
    case CheckResult::Kind::kFailed:
      return Failed(r.expected, r.found);
    case CheckResult::Kind::kError:
      return Error(r.error);
  }
  return Ok();
}

// Members are built in the order the class declares them, whatever this list says. `context_`
// refers to `trace_`, `pointers_` and `services_`, so it must be declared after them, and
// `headless_` before `frontEnd_`, which may bind to it. The lambdas here use `frontEnd_`, which is
// bound last, so they must not be called until construction is over.
ScenarioRunner::ScenarioRunner(Game& game, std::string file, ScenarioSettings settings)
    : game_(game),
      engine_(game.engine()),
      file_(std::move(file)),
      settings_(settings),
      extensions_(settings.extensions ? *settings.extensions : noExtensions_),
      errors_(settings.errors ? *settings.errors : std::cerr),
      trace_(engine_, settings.trace ? *settings.trace : std::cout),
      services_(engine_),
      finder_(engine_),
      pointers_(engine_),
      context_{game_,
               engine_,
               [this](std::string_view line) { trace_.Write(line); },
               [this](std::function<void()> action) { Queue(std::move(action), nullptr); },
               [this](rh::Key key, bool down) {
                 // Passed as start-of-frame work, so the front end has the key before the input
                 // phase of that same frame.
                 Queue(nullptr, [this, key, down] { frontEnd_.Key(key, down); });
               },
               [this](rh::PadButton button) {
                 // Press and release go out together at the start of one frame, so a pad button is
                 // a tap and cannot be held.
                 Queue(nullptr, [this, button] {
                   frontEnd_.Pad(button, true);
                   frontEnd_.Pad(button, false);
                 });
               },
               trace_.events(),
               pointers_,
               services_},
      headless_(settings.frontEnd ? nullptr : std::make_unique<HeadlessFrontEnd>(game)),
      frontEnd_(settings.frontEnd ? *settings.frontEnd : *headless_) {
  // The engine belongs to the game and may have been used before, so seed and forced value are
  // both set here; a scenario without `seed` then starts from the same state each time.
  engine_.random().Seed(1);
  engine_.random().Force(std::nullopt);
  for (const std::string& line : settings.earlierLogs) trace_.Log(line);
}

ScenarioRunner::~ScenarioRunner() = default;

// One table serves both validation and dispatch, so a command added here is accepted and runnable
// together. The expect commands are absent because their prefix is tested before this lookup.
const std::map<std::string, ScenarioRunner::Handler, std::less<>>& ScenarioRunner::Handlers() {
  static const std::map<std::string, Handler, std::less<>> handlers = {
      {"seed", &ScenarioRunner::Seed},          {"random", &ScenarioRunner::Random},
      {"set int", &ScenarioRunner::SetInt},     {"set str", &ScenarioRunner::SetStr},
      {"boot", &ScenarioRunner::Boot},          {"load", &ScenarioRunner::Load},
      {"wait", &ScenarioRunner::Wait},          {"frames", &ScenarioRunner::Frames},
      {"until", &ScenarioRunner::Until},        {"click", &ScenarioRunner::Click},
      {"click-at", &ScenarioRunner::ClickAt},   {"call", &ScenarioRunner::Call},
      {"slide", &ScenarioRunner::Slide},        {"touch", &ScenarioRunner::Touch},
      {"place", &ScenarioRunner::Place},        {"contact", &ScenarioRunner::Contact},
      {"spawn", &ScenarioRunner::Spawn},        {"set active", &ScenarioRunner::SetActive},
      {"set field", &ScenarioRunner::SetField}, {"screenshot", &ScenarioRunner::Screenshot},
      {"mark", &ScenarioRunner::Mark},          {"print", &ScenarioRunner::Print},
  };
  return handlers;
}

// Returns the exit status. A failure in either pass ends the run there, and the front end is
// finished only after the last command has succeeded.
int ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
  message_.clear();
  // A misspelt name is reported before anything runs, not after minutes of play.
  for (const ScenarioCommand& cmd : commands)
    if (Status s = Validate(cmd); s.code) return Report(s, cmd.line);
  for (const ScenarioCommand& cmd : commands)
    if (Status s = Execute(cmd); s.code) return Report(s, s.line ? s.line : cmd.line);
  // The front end can still hold an error here, and it is reported at the line of the latest
  // accepted `screenshot`.
  if (std::string error = frontEnd_.Finish(); !error.empty())
    return Report(Status::Error(error), shotLine_);
  return 0;
}

int ScenarioRunner::Report(const Status& status, int line) {
  message_ = file_ + ":" + std::to_string(line) + ": " + status.message;
  trace_.Write(message_);
  errors_ << message_ << std::endl;
  return status.code;
}

// Validation: every name the file uses must exist before the run starts.

ScenarioRunner::Status ScenarioRunner::Validate(const ScenarioCommand& cmd) const {
  // An `until` has no names of its own, so its condition is checked in its place. The condition
  // must be set for this command.
  if (cmd.name == "until") return Validate(*cmd.condition);
  if (IsExpect(cmd.name)) {
    if (!IsBuiltinCheck(cmd.name) && !extensions_.FindExpectation(cmd.name.substr(7)))
      return Status::Error(NotAvailable(cmd.name));
  } else if (!Handlers().count(cmd.name) && !extensions_.FindCommand(cmd.name)) {
    return Status::Error(NotAvailable(cmd.name));
  }
  return ValidateNames(cmd);
}

// Indexes `args` without testing sizes, relying on the parser having checked the argument shapes.
// Only the class registry and scene names are consulted for the first two groups, never a live
// object, so a command may name a class whose instance appears later in the run.
ScenarioRunner::Status ScenarioRunner::ValidateNames(const ScenarioCommand& cmd) const {
  const rh::Registry& registry = rh::Registry::Get();
  if (cmd.name == "load" || cmd.name == "expect scene") {
    if (!engine_.HasScene(cmd.args[0].text))
      return Status::Error("no scene named '" + cmd.args[0].text + "'");
    return Status::Ok();
  }
  if (cmd.name == "call" || cmd.name == "set field" || cmd.name == "expect field") {
    const ScenarioRef& ref = cmd.args[0].ref;
    const rh::ClassInfo* info = registry.Find(ref.className);
    if (!info) return Status::Error("no component class named '" + ref.className + "'");
    if (cmd.name != "call") {
      const rh::FieldInfo* field = info->FindField(ref.field);
      if (!field) return Status::Error(ref.className + " has no field '" + ref.field + "'");
      if (std::string error = PlainFieldError(*field, ref.written); !error.empty())
        return Status::Error(error);
      return Status::Ok();
    }
    const rh::MethodInfo* method = info->FindMethod(ref.field);
    if (!method) return Status::Error(ref.className + " has no method '" + ref.field + "'");
    // The first argument is the method reference itself: `call Class.Method 1 2` has three
    // arguments and gives two.
    size_t given = cmd.args.size() - 1;
    if (static_cast<int>(given) != method->arity)
      return Status::Error(ref.written + " takes " + std::to_string(method->arity) +
                           " argument(s), given " + std::to_string(given));
    return Status::Ok();
  }
  for (const ScenarioArg& a : cmd.args)
    if (std::string error = ObjectFinder::CheckNames(a.ref); !error.empty())
      return Status::Error(error);
  // Read without a has() test, so this counts on option() giving an empty list when there is no
  // `with`.
  for (const ScenarioArg& a : cmd.option("with")) {
    const rh::ClassInfo* info = registry.Find(a.text);
    if (!info) return Status::Error("no component class named '" + a.text + "'");
    if (info->needsBindings)
      return Status::Error(a.text + " has fields that need scene bindings; spawn cannot make one");
  }
  return Status::Ok();
}

// Built-in commands are looked up before extensions, so an extension with the same name as one in
// the table is not reached. A text returned by an extension command is always an error, code 2,
// and not a failed expectation.
ScenarioRunner::Status ScenarioRunner::Execute(const ScenarioCommand& cmd) {
  if (IsExpect(cmd.name)) return Expect(cmd);
  auto it = Handlers().find(cmd.name);
  if (it != Handlers().end()) return (this->*(it->second))(cmd);
  if (const ScenarioExtensions::Command* ext = extensions_.FindCommand(cmd.name)) {
    std::string error = (*ext)(Texts(cmd.words), context_);
    return error.empty() ? Status::Ok() : Status::Error(error);
  }
  return Status::Error(NotAvailable(cmd.name));
}

// Frames.

int64_t ScenarioRunner::FramesFor(double seconds) const {
  // Rounds up, so a wait is never cut short: 0.51 s at 60 frames per second is 30.6 and gives 31.
  // The small subtraction absorbs floating-point noise: 0.07 s at 100 computes as
  // 7.000000000000001, which would otherwise become 8 frames. Zero seconds gives zero frames.
  return static_cast<int64_t>(std::ceil(seconds * settings_.framesPerSecond - 1e-9));
}

// The action's status has no caller to return to, as it runs inside the engine's input phase. It
// is left in `actionFailure_`, where StepFrame finds it after the frame.
void ScenarioRunner::Queue(std::function<Status()> action) {
  Queue(
      [this, action = std::move(action)] {
        // After a failed action the run stops; the rest of this frame's actions are skipped.
        if (actionFailure_) return;
        // Only the first failure is stored, since later actions return early once it is set.
        if (Status s = action(); s.code) actionFailure_ = s;
      },
      nullptr);
}

void ScenarioRunner::Queue(std::function<void()> inInput, std::function<void()> atStart) {
  queued_.push_back({std::move(inInput), std::move(atStart)});
}

void ScenarioRunner::QueuePointer(std::function<void()> action) {
  Queue(nullptr, std::move(action));
}

// Each frame advances the game by the same fixed time, however long it really takes. An error from
// the front end carries `shotLine_`; while that is still 0, Run falls back to the line of the
// current command.
ScenarioRunner::Status ScenarioRunner::Frame() {
  // Work queued through the context from here waits for the next stepped frame, because StepFrame
  // has already emptied the queue for this one.
  extensions_.BeforeFrame(context_);
  std::string error = frontEnd_.Frame(1.0 / settings_.framesPerSecond);
  ++framesRun_;
  return error.empty() ? Status::Ok() : Status{2, error, shotLine_};
}

// The frame always runs to its end before a queued action's failure is looked at, and that failure
// takes precedence over an error from the frame itself.
ScenarioRunner::Status ScenarioRunner::StepFrame() {
  // In order: a pointer's own click or drag, and what a front end feeds its own input with, join
  // the input phase where their command stands in the file.
  std::vector<Queued> queued = std::move(queued_);
  // The loop walks a local list, so an action that queues more work adds to the next frame's list
  // and cannot disturb this iteration.
  queued_.clear();
  for (Queued& q : queued) {
    // Input work is only handed to the engine here and runs during the frame; start-of-frame work
    // runs right away, in queue order.
    if (q.inInput) engine_.QueueInput(std::move(q.inInput));
    if (q.atStart) q.atStart();
  }
  Status frame = Frame();
  if (actionFailure_) {
    Status s = std::move(*actionFailure_);
    // Cleared so that the failure is reported once and does not block the actions of later frames.
    actionFailure_.reset();
    return s;
  }
  return frame;
}

// A count of zero or less steps nothing and succeeds.
ScenarioRunner::Status ScenarioRunner::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count; ++i)
    if (Status s = StepFrame(); s.code) return s;
  return Status::Ok();
}

// Built-in checks come first; an empty result means the name is not one of them, and the
// extensions are asked next.
CheckResult ScenarioRunner::Evaluate(const ScenarioCommand& expect) {
  if (std::optional<CheckResult> r = CheckBuiltin(expect, {engine_, finder_, trace_, printedHash_}))
    return *r;
  if (const ScenarioExtensions::Expectation* ext =
          extensions_.FindExpectation(expect.name.substr(7)))
    return (*ext)(Texts(expect.words), context_);
  return CheckResult::Error(NotAvailable(expect.name));
}

// Separates a lookup that went wrong (code 2) from an object that is simply not there (code 1).
// `out` is written in both cases and may be null, so callers must test the status before using it.
ScenarioRunner::Status ScenarioRunner::Find(const ScenarioArg& ref, rh::GameObject*& out,
                                            bool includeHidden) const {
  ObjectFinder::Found f = finder_.Object(ref.ref, includeHidden);
  out = f.object;
  if (!f.error.empty()) return Status::Error(f.error);
  if (!f.object) return Status::Failed(ref.ref.written, f.missing);
  return Status::Ok();
}

// Setting up.

ScenarioRunner::Status ScenarioRunner::Seed(const ScenarioCommand& cmd) {
  // The cast wraps modulo 2^32, so -1 would seed with 4294967295. The std::get calls in these
  // handlers throw if the value has another type, so they depend on the parser's shape checks.
  engine_.random().Seed(static_cast<uint32_t>(std::get<int64_t>(cmd.args[0].value)));
  return Status::Ok();
}

ScenarioRunner::Status ScenarioRunner::Random(const ScenarioCommand& cmd) {
  // Tested on the text first, so that std::get<int64_t> is reached only for a number.
  if (cmd.args[0].text == "off") {
    engine_.random().Force(std::nullopt);
  } else {
    engine_.random().Force(static_cast<int>(std::get<int64_t>(cmd.args[0].value)));
  }
  return Status::Ok();
}

ScenarioRunner::Status ScenarioRunner::SetInt(const ScenarioCommand& cmd) {
  engine_.prefs().SetInt(cmd.args[0].text,
                         static_cast<int32_t>(std::get<int64_t>(cmd.args[1].value)));
  return Status::Ok();
}

ScenarioRunner::Status ScenarioRunner::SetStr(const ScenarioCommand& cmd) {
  engine_.prefs().SetString(cmd.args[0].text, cmd.args[1].text);
  return Status::Ok();
}

// Running.

ScenarioRunner::Status ScenarioRunner::Boot(const ScenarioCommand&) {
  if (game_.booted()) return Status::Error("the game is already running");
  if (!game_.Boot())
    return Status::Error(std::string("the start-up scene '") + Game::kStartupScene +
                         "' did not load (see the log line before)");
  return Status::Ok();
}

ScenarioRunner::Status ScenarioRunner::Load(const ScenarioCommand& cmd) {
  const std::string& name = cmd.args[0].text;
  engine_.LoadScene(name);
  // Calls Frame and not StepFrame, so this frame does not drain the queue: actions queued before a
  // `load` go out with the first stepped frame after it.
  if (Status s = Frame(); s.code) return s;
  // Success is judged by the active scene's name after the frame, not by LoadScene itself.
  if (engine_.activeSceneName() != name)
    return Status::Error("scene '" + name + "' did not load (see the log line before)");
  return Status::Ok();
}

ScenarioRunner::Status ScenarioRunner::Wait(const ScenarioCommand& cmd) {
  return RunFrames(FramesFor(*cmd.args[0].number));
}

ScenarioRunner::Status ScenarioRunner::Frames(const ScenarioCommand& cmd) {
  return RunFrames(std::get<int64_t>(cmd.args[0].value));
}

// Steps first and checks after each frame, so a condition that already holds still costs one
// frame. With a limit of zero frames the condition is evaluated once on the current state.
ScenarioRunner::Status ScenarioRunner::Until(const ScenarioCommand& cmd) {
  double seconds = cmd.has("max") ? *cmd.option("max")[0].number : kDefaultUntilSeconds;
  int64_t limit = FramesFor(seconds);
  CheckResult last = limit == 0 ? Evaluate(*cmd.condition) : CheckResult::Held();
  for (int64_t i = 0; i < limit; ++i) {
    if (Status s = StepFrame(); s.code) return s;
    last = Evaluate(*cmd.condition);
    // Only a plain failure is worth another frame; a held check and an error both end the loop at
    // once.
    if (last.kind != CheckResult::Kind::kFailed) break;
  }
  if (last.kind == CheckResult::Kind::kFailed) {
    char within[48];
    // The limit is added to the expected part of the message, for example " within 600 s".
    std::snprintf(within, sizeof within, " within %g s", seconds);
    return Status::Failed(last.expected + within, last.found);
  }
  return Status::Of(last);
}

// Acting.

ScenarioRunner::Status ScenarioRunner::Click(const ScenarioCommand& cmd) {
  // The button is looked up now, so a wrong reference fails at this command, and again when the
  // queued click runs. The lambda copies the argument, since it outlives this call.
  const ScenarioArg& ref = cmd.args[0];
  auto findButton = [this, ref](rh::Button*& out) {
    rh::GameObject* o = nullptr;
    if (Status s = Find(ref, o); s.code) return s;
    out = o->GetComponent<rh::Button>();
    if (!out || !out->isActiveAndEnabled())
      return Status::Failed("a shown button on " + ref.ref.written,
                            out ? "its Button disabled" : "no Button on '" + o->path() + "'");
    return Status::Ok();
  };
  rh::Button* button = nullptr;
  if (Status s = findButton(button); s.code) return s;
  int line = cmd.line;
  // The button is pressed itself, in a window too: a real press in the menu's opening would
  // hurry the opening instead. `click-at` is the pointer's click.
  auto check = [this, findButton, line] {
    // Repeats the guard of the status-returning Queue, because this goes through the plain
    // overload, which has none.
    if (actionFailure_) return;
    // Found again when the click happens: something between may have switched it off.
    rh::Button* b = nullptr;
    if (Status s = findButton(b); s.code) {
      s.line = line;
      actionFailure_ = s;
    } else {
      b->Click();
    }
  };
  Queue(check, nullptr);
  return Status::Ok();
}

// Between frames, as the window's events come: the press may be taken by the screen, and what
// the click does runs in the input phase of the next frame.
ScenarioRunner::Status ScenarioRunner::ClickAt(const ScenarioCommand& cmd) {
  // Goes straight to the pointers, so it comes before a `touch` from an earlier command that is
  // still queued for the next frame.
  glm::vec2 at(*cmd.args[0].number, *cmd.args[1].number);
  pointers_.mouse().Press(at);
  pointers_.mouse().Release(at);
  return Status::Ok();
}

// The instance is chosen when the command is read, but the method runs in the next stepped frame's
// input phase. Everything the action needs is copied into it.
ScenarioRunner::Status ScenarioRunner::Call(const ScenarioCommand& cmd) {
  const ScenarioRef& ref = cmd.args[0].ref;
  rh::Component* instance = finder_.Instance(ref.className, false);
  if (!instance) return Status::Failed("a shown, enabled " + ref.className, "none");
  std::vector<rh::Value> values;
  for (size_t i = 1; i < cmd.args.size(); ++i) values.push_back(cmd.args[i].value);
  // A Ref can be tested later, where a raw pointer would dangle if the component were destroyed
  // before the action runs.
  rh::Ref<rh::Component> target(instance);
  int line = cmd.line;
  Queue([target, ref, values, line] {
    Status s;
    if (!target) {
      // A vanished target is a failed expectation, code 1, while a call that reports an error is
      // code 2.
      s = Status::Failed("the " + ref.className + " to call " + ref.field, "it gone");
    } else if (std::string error = rh::CallMethod(*target, ref.field, values); !error.empty()) {
      s = Status::Error(ref.written + ": " + error);
    }
    s.line = line;
    return s;
  });
  return Status::Ok();
}

// Like `click`, checks the target twice, but holds on to the slider found now and does not search
// for it again.
ScenarioRunner::Status ScenarioRunner::Slide(const ScenarioCommand& cmd) {
  rh::GameObject* o = nullptr;
  if (Status s = Find(cmd.args[0], o); s.code) return s;
  rh::Slider* slider = o->GetComponent<rh::Slider>();
  if (!slider || !slider->isActiveAndEnabled())
    return Status::Failed("a shown slider on " + cmd.args[0].ref.written,
                          slider ? "its Slider disabled" : "no Slider on '" + o->path() + "'");
  rh::Ref<rh::Slider> target(slider);
  float value = static_cast<float>(*cmd.args[1].number);
  int line = cmd.line;
  Queue([target, value, line, written = cmd.args[0].ref.written] {
    if (!target || !target->isActiveAndEnabled())
      return Status{1, "expected a shown slider on " + written + ", found it gone or hidden", line};
    target->setValue(value);
    return Status::Ok();
  });
  return Status::Ok();
}

// `fingersDown_` follows the commands as they are read, while the pointers change only when the
// next frame begins. The order of phases can therefore be checked at once: a `down` directly
// followed by an `up` of the same finger is valid, and both are delivered in that order at the
// start of one frame.
ScenarioRunner::Status ScenarioRunner::Touch(const ScenarioCommand& cmd) {
  const std::string& phase = cmd.args[0].text;
  const int64_t finger = std::get<int64_t>(cmd.args[1].value);
  const bool down = fingersDown_.count(finger) != 0;
  if (phase == "down" && down)
    return Status::Error("finger " + std::to_string(finger) + " is already down");
  // Covers every phase other than "down", as moving and lifting both need a finger already on the
  // screen.
  if (phase != "down" && !down)
    return Status::Error("finger " + std::to_string(finger) + " is not down");
  if (phase == "up") {
    fingersDown_.erase(finger);
    // Let go where it last was: the pointer knows.
    QueuePointer([this, id = rh::PointerId::Finger(finger)] {
      if (const rh::UiPointer* p = pointers_.Find(id)) pointers_.Release(id, p->position());
    });
    return Status::Ok();
  }
  glm::vec2 at(static_cast<float>(*cmd.args[2].number), static_cast<float>(*cmd.args[3].number));
  if (phase == "down") {
    fingersDown_.insert(finger);
    QueuePointer([this, id = rh::PointerId::Finger(finger), at] { pointers_.Press(id, at); });
  } else {
    QueuePointer([this, id = rh::PointerId::Finger(finger), at] { pointers_.Move(id, at); });
  }
  return Status::Ok();
}

// Moves the object immediately, so actions still queued from earlier commands will find it in its
// new place.
ScenarioRunner::Status ScenarioRunner::Place(const ScenarioCommand& cmd) {
  rh::GameObject* o = nullptr;
  if (Status s = Find(cmd.args[0], o); s.code) return s;
  o->transform().setPosition(
      glm::vec3(*cmd.args[1].number, *cmd.args[2].number, *cmd.args[3].number));
  return Status::Ok();
}

ScenarioRunner::Status ScenarioRunner::Contact(const ScenarioCommand& cmd) {
  rh::GameObject* a = nullptr;
  rh::GameObject* b = nullptr;
  if (Status s = Find(cmd.args[1], a); s.code) return s;
  if (Status s = Find(cmd.args[2], b); s.code) return s;
  const std::string kind = cmd.args[0].text;
  // Holds Refs, since either object may be destroyed before the frame runs.
  Queue([kind, ra = rh::Ref<rh::GameObject>(a), rb = rh::Ref<rh::GameObject>(b)] {
    auto deliver = [&kind](rh::GameObject& to, const rh::Ref<rh::GameObject>& other) {
      std::vector<rh::Ref<rh::Component>> targets;
      // The components are copied into a list of Refs first, as a handler may change the object's
      // own list while it is being walked.
      for (const auto& c : to.components()) targets.emplace_back(c.get());
      for (const auto& c : targets) {
        // A handler may destroy either object or switch components off.
        if (!c || !other || !c->isActiveAndEnabled()) continue;
        if (kind == "trigger-enter") c->OnTriggerEnter(*other);
        if (kind == "trigger-stay") c->OnTriggerStay(*other);
        if (kind == "trigger-exit") c->OnTriggerExit(*other);
        if (kind == "collision") c->OnCollisionEnter(*other);
      }
    };
    if (ra) deliver(*ra, rb);
    // The second object is tested only after the first one's handlers have run, because they may
    // have destroyed it.
    if (rb) deliver(*rb, ra);
    return Status::Ok();
  });
  return Status::Ok();
}

// The object exists as soon as this returns, with no frame in between. Tag and position are set
// before the components, so a component being added finds them in place.
ScenarioRunner::Status ScenarioRunner::Spawn(const ScenarioCommand& cmd) {
  rh::GameObject& o = engine_.CreateObject(cmd.args[0].text);
  if (cmd.has("tag")) o.setTag(cmd.option("tag")[0].text);
  if (cmd.has("at")) {
    const auto& at = cmd.option("at");
    o.transform().setPosition(glm::vec3(*at[0].number, *at[1].number, *at[2].number));
  }
  for (const ScenarioArg& a : cmd.option("with"))
    o.AddComponent(rh::Registry::Get().Create(a.text));
  return Status::Ok();
}

ScenarioRunner::Status ScenarioRunner::SetActive(const ScenarioCommand& cmd) {
  // Only a class reaches into hidden objects here; @Name and tag: find shown ones, as always.
  const ScenarioRef::Kind kind = cmd.args[0].ref.kind;
  // For a `Class.Field` reference the flag is the same as for a plain class.
  bool amongAll = kind == ScenarioRef::Kind::kClass || kind == ScenarioRef::Kind::kField;
  rh::GameObject* o = nullptr;
  if (Status s = Find(cmd.args[0], o, amongAll); s.code) return s;
  if (!std::get<bool>(cmd.args[1].value)) {
    // Switching off touches this object alone; only switching on also changes its parents.
    o->SetActive(false);
    return Status::Ok();
  }
  // Innermost first: the outermost parent that was off shows the whole branch at once.
  o->SetActive(true);
  // For A/B/C the order is C, B, A.
  for (rh::GameObject* p = o->parent(); p; p = p->parent()) p->SetActive(true);
  return Status::Ok();
}

// Writes at once, unlike `call`, so a check on the next line already sees the new value.
ScenarioRunner::Status ScenarioRunner::SetField(const ScenarioCommand& cmd) {
  const ScenarioRef& ref = cmd.args[0].ref;
  // Both lookups are used without a null test because ValidateNames has already found the class
  // and the field.
  const rh::FieldInfo* field = rh::Registry::Get().Find(ref.className)->FindField(ref.field);
  rh::Component* instance = nullptr;
  // A static field needs no object, so its setter gets a null instance.
  if (!field->isStatic) {
    instance = finder_.Instance(ref.className, false);
    if (!instance) return Status::Failed("a shown, enabled " + ref.className, "none");
  }
  if (std::string error = field->set(instance, cmd.args[1].value); !error.empty())
    return Status::Error(ref.written + " takes " + error);
  return Status::Ok();
}

ScenarioRunner::Status ScenarioRunner::Screenshot(const ScenarioCommand& cmd) {
  const std::string& file = cmd.args[0].text;
  // A front end that cannot draw is no failure, so the same scenario runs headless too.
  // `shotLine_` then keeps its earlier value, as no picture is pending for this line.
  if (!frontEnd_.Screenshot(file)) {
    trace_.Write("screenshot " + file + " (headless: not drawn)");
    return Status::Ok();
  }
  trace_.Write("screenshot " + file);
  shotLine_ = cmd.line;
  return Status::Ok();
}

// Checking.

ScenarioRunner::Status ScenarioRunner::Expect(const ScenarioCommand& cmd) {
  // Does not step a frame, so a `click` on the line before has not happened yet; a `wait`,
  // `frames` or `until` is needed between them.
  return Status::Of(Evaluate(cmd));
}

ScenarioRunner::Status ScenarioRunner::Mark(const ScenarioCommand&) {
  trace_.Mark();
  return Status::Ok();
}

ScenarioRunner::Status ScenarioRunner::Print(const ScenarioCommand& cmd) {
  const std::string& what = cmd.args[0].text;
  if (what == "tree") PrintTree();
  if (what == "prefs") PrintPrefs();
  if (what == "fields") PrintFields(cmd.args[1].text);
  if (what == "hash") {
    // Kept after printing, since Evaluate hands it to the built-in checks; it stays empty until
    // the first `print hash`.
    printedHash_ = StateHash(engine_);
    char buf[40];
    std::snprintf(buf, sizeof buf, "hash %016llx", static_cast<unsigned long long>(*printedHash_));
    trace_.Write(buf);
  }
  return Status::Ok();
}

// Writes one line per object, indented by two spaces for each parent, for example "tree   Score
// [Hud] (off): Label, Button (disabled)". The (off) mark shows the object's own switch only, so an
// object hidden by its parent does not carry it.
void ScenarioRunner::PrintTree() {
  trace_.Write("tree scene " + engine_.activeSceneName());
  engine_.ForEachObject([this](rh::GameObject& o) {
    std::string line = "tree ";
    for (rh::GameObject* p = o.parent(); p; p = p->parent()) line += "  ";
    line += o.name();
    if (o.tag() != "Untagged") line += " [" + o.tag() + "]";
    if (!o.activeSelf()) line += " (off)";
    for (size_t i = 0; i < o.components().size(); ++i) {
      const rh::Component& c = *o.components()[i];
      line += (i ? ", " : ": ") + c.className() + (c.enabled() ? "" : " (disabled)");
    }
    trace_.Write(line);
  });
}

void ScenarioRunner::PrintPrefs() {
  auto entries = engine_.prefs().Dump();
  if (entries.empty()) trace_.Write("prefs (none)");
  for (const auto& [key, shown] : entries) trace_.Write("prefs " + key + " = " + shown);
}

// Prefers a shown instance and falls back to a hidden one. With neither, the static fields are
// still printed, as they can be read through a null instance.
void ScenarioRunner::PrintFields(const std::string& className) {
  const rh::ClassInfo* info = rh::Registry::Get().Find(className);
  const rh::Component* instance = finder_.Instance(className, false);
  if (!instance) instance = finder_.Instance(className, true);
  if (!instance) trace_.Write("fields " + className + ": no instance (static fields only)");
  for (const rh::FieldInfo& f : info->fields) {
    if (!f.isStatic && !instance) continue;
    rh::Value v = f.get(instance);
    std::string shown = rh::ToString(v);
    // No plain value came back, so the field is asked for the objects it refers to; if there are
    // none, its kind is shown in parentheses.
    if (std::holds_alternative<std::monostate>(v)) {
      std::vector<rh::GameObject*> objects = f.objects(instance);
      shown = objects.empty() ? "(" + f.kind + ")" : ObjectList(objects);
    }
    trace_.Write("fields " + className + "." + f.name + " = " + shown);
  }
}

}  // namespace rockhaul
