/*
 * Runs whole scenarios and checks what they leave behind: the status, the failure message, the
 * trace, the number of frames and a hash of the state. A test joins script lines into a text and
 * hands it to RunScenario, with an inspect callback where it needs to look into the game itself.
 * TestCounter is the probe: scripts call it and set its fields, and its values and log lines show
 * what ran and in which frame. A scenario ends with status 0 when it finishes, 1 when a check
 * fails and 2 when the script cannot be carried out. The last tests start the built program as a
 * child process and read its exit code and output.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioTestSupport.h"
#include "support/TempDir.h"

// POSIX leaves the declaration of environ to the program. RunBinary passes it on, so the child
// gets the environment of this process.
extern char** environ;

namespace rockhaul::test {
namespace {

// Scenario text from lines; the first is line 1 of test.scn.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  // Each entry ends with a newline, the last one included, so more text can be appended to the
  // result. An empty entry becomes a blank line that still counts, and an entry with a newline
  // inside takes up several script lines; the line numbers in expected messages depend on both.
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

bool Has(const std::string& text, const std::string& part) {
  // An empty part is found in every text, at position 0. The command line table relies on this for
  // the cases that check no message.
  return text.find(part) != std::string::npos;
}

// One trace line taken apart: `[0.050 f3] log say hello there` becomes time 0.05, frame 3 and the
// event `log say hello there`.
struct TraceLine {
  double time = 0.0;
  int64_t frame = 0;
  std::string event;
};

std::vector<TraceLine> ParseTrace(const std::string& trace) {
  // The pattern has to match the whole line, with exactly three decimals in the time. It is static
  // because building a regex is slow and this function runs many times.
  static const std::regex kLine(R"(\[(\d+\.\d{3}) f(\d+)\] (.+))");
  std::vector<TraceLine> out;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    // Doubles as a format check: any line of another form fails the calling test. The failure is
    // not fatal, and a failed match leaves m empty, so the line is skipped before its groups are
    // read.
    EXPECT_TRUE(std::regex_match(line, m, kLine)) << "not a trace line: " << line;
    if (m.empty()) continue;
    out.push_back({std::stod(m[1]), std::stoll(m[2]), m[3]});
  }
  return out;
}

// The first trace line with that event; frame -1 when there is none.
TraceLine EventLine(const std::string& trace, const std::string& event) {
  for (const TraceLine& l : ParseTrace(trace))
    if (l.event == event) return l;
  // Frame 0 is a real frame, the one in which boot writes its lines, so a missing event needs a
  // number outside the range.
  return {0.0, -1, ""};
}

TestCounter* CounterOn(Game& game, const std::string& name) {
  rh::GameObject* o = game.engine().Find(name);
  // Null both when no object has that name and when the object has no TestCounter, so callers
  // check the pointer before using it.
  return o ? o->GetComponent<TestCounter>() : nullptr;
}

// --- Expectations --------------------------------------------------------------------------

TEST(ScenarioExpect, HoldingExpectationsLetTheRunFinish) {
  // Each against the Startup test scene right after boot, after the set-up line if any.
  struct Case {
    const char* setup;
    const char* expect;
  };
  // Together with the failing cases in the next test these values pin down the tolerances. A
  // colour part may be off by 0.009 but not by 0.02, a fill by 0.0005 but not by 0.002, and an
  // angle by 0.009 but not by 0.02 degrees. Positions and angles are in world space unless `local`
  // is given, while the cab's scale reads 1 inside a truck scaled by 2, so scale is the object's
  // own.
  const Case cases[] = {
      {"", "expect scene Startup"},
      {"", "expect active @Title true"},
      {"", "expect active @Message false"},
      {"", "expect active @Nobody false"},
      {"", "expect exists @Message true"},
      {"", "expect exists @Nobody false"},
      {"", R"(expect text @Title "Hello, pilot")"},
      {"", R"(expect text @Title ~"Hello, \w+")"},
      {"", "expect text @Title ~H.*t"},
      {"", "expect colour @Title 1 0.5 0 1"},
      {"", "expect colour @Title 0.995 0.505 0.009 1"},
      {"", "expect colour @Bar 0 1 0 0.5"},
      {"", "expect fill @Bar 0.25"},
      {"", "expect fill @Bar 0.2505"},
      {"", R"(expect field TestCounter.label "start")"},
      {"", "expect field TestCounter.count 0"},
      {"", "expect field TestCounter.flag false"},
      {"", "expect field TestCounter.speed 0.00005"},
      {"", "expect field TestCounter.total 0"},
      {"set field TestCounter.speed 2.5", "expect field TestCounter.speed 2.5"},
      {"set field TestCounter.total 4", "expect field TestCounter.total 4"},
      {"", "expect position @Truck 1 2 3"},
      {"", "expect position @Truck 1.0005 2 3"},
      {"", "expect position @Truck 1.4 _ 3 tol 0.5"},
      // The cab sits 1 up in a truck scaled by 2 and turned about y.
      {"", "expect position @Truck/Cab 1 4 3"},
      {"", "expect position @Truck/Cab 0 1 0 local"},
      {"", "expect euler @Truck 0 90 0"},
      {"", "expect euler @Truck _ 90.009 _"},
      {"", "expect euler @Truck/Cab 0 0 0 local"},
      {"", "expect euler @Truck/Cab _ 90 _"},
      {"", "expect scale @Truck 2 2 2"},
      {"", "expect scale @Truck/Cab 1 _ 1"},
      {"", "expect timescale 1"},
      {"", "expect pref coins absent"},
      {"set int coins 25", "expect pref coins 25"},
      {"set str name \"Ann Lee\"", "expect pref name \"Ann Lee\""},
      {"call TestCounter.Say \"hi\"\nframes 1", "expect log \"say hi\""},
      {"call TestCounter.Say \"hi\"\nframes 1", "expect no-log \"say ho\""},
      {"", "expect volume 1"},
      {"", "expect ad none pause"},
      {"", "expect ad-requests 0"},
      {"call TestCounter.Emit \"ad interstitial pause\"\nframes 1", "expect ad interstitial pause"},
      {"call TestCounter.Emit \"ad interstitial pause\"\ncall TestCounter.Emit \"ad video "
       "pause\"\nframes 1",
       "expect ad video pause"},
      {"call TestCounter.Emit \"ad video end\"\nframes 1", "expect ad none pause"},
      {"call TestCounter.Emit \"ad request\"\ncall TestCounter.Emit \"ad request\"\nframes 1",
       "expect ad-requests 2"},
      {"call TestCounter.Emit \"url https://example.org/x\"\nframes 1",
       "expect url https://example.org/x"},
      {"call TestCounter.Emit \"sound Truck horn\"\nframes 1", "expect sound @Truck horn"},
      {"call TestCounter.Emit \"sound Truck horn\"\nframes 1", "expect sound tag:Player horn"},
  };
  for (const Case& c : cases) {
    // Without a set-up the second line is blank, and a set-up with a newline in it adds a line.
    // Neither matters here, as a run that succeeds names no line.
    std::string text = Lines({"boot", c.setup, c.expect});
    ScenarioRun run = RunScenario(text);
    EXPECT_EQ(run.status, 0) << c.expect << "\n" << run.message;
    EXPECT_EQ(run.message, "") << c.expect;
  }
}

TEST(ScenarioExpect, FailureNamesTheLineWhatWasExpectedAndWhatWasFound) {
  struct Case {
    const char* setup;    // on line 2
    const char* expect;   // on line 3
    const char* message;  // after "test.scn:3: "
  };
  // Each message says what was expected and then what was there, and the second half distinguishes
  // the causes: a wrong value, a missing component, a hidden object or nothing logged at all.
  // Types count as well: the number 3 does not satisfy the quoted text "3".
  const Case cases[] = {
      {"", "expect scene Other", "expected scene Other, found scene Startup"},
      {"", "expect active @Title false", "expected @Title not shown, found it shown"},
      {"", "expect active @Message true",
       "expected @Message shown, found no shown object named Message"},
      {"", "expect exists @Nobody true", "expected @Nobody to exist, found no object named Nobody"},
      {"", "expect exists @Message false", "expected @Message gone, found 'Canvas/Panel/Message'"},
      {"", R"(expect text @Title "Hello")",
       R"(expected text "Hello" on @Title, found "Hello, pilot")"},
      // The pattern must match the whole text.
      {"", "expect text @Title ~Hello",
       R"(expected text matching ~Hello on @Title, found "Hello, pilot")"},
      {"", R"(expect text @Bar "x")",
       R"(expected text "x" on @Bar, found no Text on 'Canvas/Bar')"},
      {"", "expect colour @Title 1 0.5 0 0.5",
       "expected colour 1 0.5 0 0.5 on @Title, found colour 1 0.5 0 1"},
      {"", "expect colour @Title 1 0.52 0 1",
       "expected colour 1 0.52 0 1 on @Title, found colour 1 0.5 0 1"},
      {"", "expect fill @Bar 0.252", "expected fill 0.252 on @Bar, found fill 0.25"},
      {"", R"(expect field TestCounter.label "end")",
       R"(expected TestCounter.label = "end", found TestCounter.label = "start")"},
      {"", "expect field TestCounter.count 1",
       "expected TestCounter.count = 1, found TestCounter.count = 0"},
      {"set field TestCounter.speed 2.5", "expect field TestCounter.speed 2.5002",
       "expected TestCounter.speed = 2.5002, found TestCounter.speed = 2.5"},
      {"", "expect position @Truck 1 2 4",
       "expected position 1 2 4 on @Truck, found position 1 2 3"},
      {"", "expect position @Truck/Cab 0 1 0",
       "expected position 0 1 0 on @Truck/Cab, found position 1 4 3"},
      {"", "expect position @Truck 1.4 2 3 tol 0.3",
       "expected position 1.4 2 3 on @Truck, found position 1 2 3"},
      {"", "expect euler @Truck 0 0 0", "expected euler 0 0 0 on @Truck, found euler 0 90 0"},
      {"", "expect euler @Truck _ 90.02 _",
       "expected euler _ 90.02 _ on @Truck, found euler 0 90 0"},
      {"", "expect scale @Truck 1 _ _", "expected scale 1 _ _ on @Truck, found scale 2 2 2"},
      {"", "expect timescale 0.5", "expected timescale 0.5, found timescale 1"},
      {"call TestCounter.Pause\nframes 1", "expect timescale 1",
       "expected timescale 1, found timescale 0"},
      {"", "expect pref coins 5", "expected pref coins = 5, found pref coins absent"},
      {"set int coins 3", "expect pref coins 5", "expected pref coins = 5, found pref coins = 3"},
      {"set int coins 3", "expect pref coins absent",
       "expected pref coins absent, found pref coins = 3"},
      {"set int coins 3", R"(expect pref coins "3")",
       R"(expected pref coins = "3", found pref coins = 3)"},
      {"set str name Ann", R"(expect pref name "Bob")",
       R"(expected pref name = "Bob", found pref name = "Ann")"},
      {"", R"(expect log "say hi")",
       R"(expected log "say hi" since the last mark, found no log lines since the last mark)"},
      {"call TestCounter.Say \"ho\"\nframes 1", R"(expect log "say hi")",
       R"(expected log "say hi" since the last mark, found 1 log lines: "say ho")"},
      {"call TestCounter.Say \"hi\"\nframes 1", R"(expect no-log "say hi")",
       R"(expected no log "say hi" since the last mark, found it written)"},
      {"call TestCounter.Emit \"ad video pause\"\nframes 1", "expect ad interstitial pause",
       "expected ad interstitial pause since the last mark, found ad video pause"},
      {"call TestCounter.Emit \"ad video pause\"\nframes 1", "expect ad none pause",
       "expected no ad for pause since the last mark, found ad video pause"},
      {"call TestCounter.Emit \"ad request\"\nframes 1", "expect ad-requests 2",
       "expected 2 ad request(s) since the last mark, found 1"},
      {"call TestCounter.Emit \"sound Cab horn\"\nframes 1", "expect sound @Truck horn",
       "expected sound horn on @Truck since the last mark, found 1 sounds: \"Cab horn\""},
  };
  for (const Case& c : cases) {
    std::string setup = c.setup;
    size_t setupLines = std::count(setup.begin(), setup.end(), '\n') + 1;
    // What follows the failure must not run: it would change TestCounter.total.
    std::string text =
        Lines({"boot", setup, c.expect, "set field TestCounter.total 99", "frames 1"});
    ScenarioRun run = RunScenario(text);
    std::string want = "test.scn:" + std::to_string(2 + setupLines) + ": " + c.message;
    EXPECT_EQ(run.status, 1) << c.expect;
    EXPECT_EQ(run.message, want) << c.expect;
    // The same message has to appear in three places: in the result, in the error output and in
    // the trace, where it stands among the events that led up to it.
    EXPECT_TRUE(Has(run.errors, want)) << c.expect << "\n" << run.errors;
    EXPECT_TRUE(Has(run.trace, want)) << c.expect;
    // total is a static member, so it can be read after the run is over and its objects are out of
    // reach. It would be 99 if the line after the failing one had run.
    EXPECT_EQ(TestCounter::total, 0) << c.expect << ": a line after the failure ran";
  }
}

TEST(ScenarioExpect, RunStopsAtTheFirstFailure) {
  ScenarioRun run = RunScenario(Lines({
      "boot", "call TestCounter.Say \"one\"", "frames 2", "expect scene Other",
      "call TestCounter.Say \"two\"", "frames 2",
      "expect scene Ticking",  // a later failure is never reached
  }));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.message, "test.scn:4: expected scene Other, found scene Startup");
  EXPECT_TRUE(Has(run.trace, "log say one"));
  EXPECT_FALSE(Has(run.trace, "log say two"));
  EXPECT_EQ(run.frames, 2);
}

// --- Names that do not exist, and commands this build does not have ------------------------

TEST(ScenarioNames, UnknownNamesAreErrorsBeforeAnythingRuns) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Beyond plain spelling mistakes the table covers the number of arguments, an index on something
  // that is no list, a list without an index, and fields whose type has no plain value to set or
  // compare. All of these can be judged from the script and the class descriptions before a game
  // exists.
  const Case cases[] = {
      {"load Nowhere", "no scene named 'Nowhere'"},
      {"expect scene Nowhere", "no scene named 'Nowhere'"},
      {"until scene Nowhere max 1", "no scene named 'Nowhere'"},
      {"call NoSuchClass.Bump", "no component class named 'NoSuchClass'"},
      {"call TestCounter.Jump", "TestCounter has no method 'Jump'"},
      {"call TestCounter.Add", "TestCounter.Add takes 1 argument(s), given 0"},
      {"call TestCounter.Bump 1", "TestCounter.Bump takes 0 argument(s), given 1"},
      {"set field NoSuchClass.count 1", "no component class named 'NoSuchClass'"},
      {"set field TestCounter.height 1", "TestCounter has no field 'height'"},
      {"expect field NoSuchClass.count 1", "no component class named 'NoSuchClass'"},
      {"expect field TestCounter.height 1", "TestCounter has no field 'height'"},
      {"until field TestCounter.height 1 max 1", "TestCounter has no field 'height'"},
      {"click NoSuchClass", "no component class named 'NoSuchClass'"},
      {"expect active TestLinker.nothing true", "TestLinker has no field 'nothing'"},
      {"place TestCounter.label 0 0 0", "TestCounter.label is a string, not an object reference"},
      {"spawn Rock with NoSuchClass", "no component class named 'NoSuchClass'"},
      {"spawn Rock with TestCounter TestLinker",
       "TestLinker has fields that need scene bindings; spawn cannot make one"},
      {"print fields NoSuchClass", "no component class named 'NoSuchClass'"},
      {"click TestLinker.items", "TestLinker.items is a list: write TestLinker.items[i]"},
      {"expect active TestLinker.target[0] true", "TestLinker.target is not a list"},
      {"expect field TestLinker.target 1",
       "TestLinker.target is an object reference, which has no plain value"},
      {"set field TestLinker.items 1", "TestLinker.items is an array, which has no plain value"},
      {"expect field Text.colour 1",
       "Text.colour is an array of 4 numbers, which has no plain value"},
  };
  for (const Case& c : cases) {
    ScenarioRun run =
        RunScenario(Lines({"boot", "call TestCounter.Say \"ran\"", "frames 3", c.line}));
    // Status 2 sets a script that cannot be carried out apart from a check that failed, which
    // gives 1.
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.message, std::string("test.scn:4: ") + c.message) << c.line;
    EXPECT_TRUE(Has(run.errors, run.message)) << c.line;
    // Nothing ran: no boot, no frames, no log line.
    EXPECT_FALSE(Has(run.trace, "scene Startup")) << c.line;
    // The lines before the bad one are valid and would log `say ran`. Their absence shows that the
    // names in the whole script are looked up first, so a mistake at the end of a long scenario
    // shows up at once.
    EXPECT_FALSE(Has(run.trace, "say ran")) << c.line;
    EXPECT_EQ(run.frames, 0) << c.line;
  }
}

TEST(ScenarioNames, CommandsOfFeaturesStillToComeAreRefused) {
  // Without extensions, as in a build whose modules do not offer them yet.
  struct Case {
    const char* line;
    const char* name;
  };
  // A condition under `until` is refused by the name of the check it contains, so `until
  // control-mode` is reported as `expect control-mode`.
  const Case cases[] = {
      {"drive 1 0", "drive"},
      {"drive 0.5 -1 1", "drive"},
      {"key Space down", "key"},
      {"control-mode 1", "control-mode"},
      {"clock +5", "clock"},
      {"clock 2025-01-31T09:00:00", "clock"},
      {"ads video ready", "ads"},
      {"expect control-mode 1", "expect control-mode"},
      {"until control-mode 2 max 1", "expect control-mode"},
  };
  for (const Case& c : cases) {
    ScenarioRun run = RunScenario(Lines({"boot", "frames 2", c.line}));
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.message,
              std::string("test.scn:3: '") + c.name + "' is not available in this build yet");
    EXPECT_FALSE(Has(run.trace, "scene Startup")) << c.line;
  }
}

TEST(ScenarioNames, ExtensionsProvideCommandsAndExpectations) {
  // The handlers below hold references to driven and mode, and the options hold only a pointer to
  // ext. All of these have to outlive the runs, and mode keeps its value from one run to the next.
  ScenarioExtensions ext;
  std::vector<std::string> driven;
  int mode = 2;
  // A handler gets the words after the command name and returns an empty string for success or a
  // message that ends the run. The queued function copies args, because it runs in a later frame,
  // when the handler's parameter can no longer be relied on.
  ext.RegisterCommand("drive", [&](const std::vector<std::string>& args, ScenarioContext& ctx) {
    // Input is held from the next frame on, as the queued actions are.
    ctx.queue([&driven, args] { driven = args; });
    return std::string();
  });
  ext.RegisterCommand("control-mode", [&](const std::vector<std::string>& args, ScenarioContext&) {
    // Refuses before touching mode, so a rejected command leaves the state as it was.
    if (args[0] == "3") return std::string("mode 3 needs a joystick");
    mode = std::stoi(args[0]);
    return std::string();
  });
  ext.RegisterExpectation("control-mode", [&](const std::vector<std::string>& args,
                                              ScenarioContext&) {
    if (std::to_string(mode) == args[0]) return CheckResult::Held();
    // The two texts are what was expected and what was found. The runner puts them together as
    // `expected control mode 2, found control mode 0` and adds the file and line.
    return CheckResult::Failed("control mode " + args[0], "control mode " + std::to_string(mode));
  });
  RunOptions options;
  options.extensions = &ext;

  // Queued like the player's own actions: nothing happens without a frame.
  ScenarioRun queued = RunScenario(Lines({"boot", "drive 1 0"}), options);
  EXPECT_EQ(queued.status, 0) << queued.message;
  // The script ends right after `drive`, so no frame comes to carry out the queued action. The run
  // still succeeds: what is left in the queue at the end is dropped without an error.
  EXPECT_TRUE(driven.empty());

  ScenarioRun held = RunScenario(Lines({"boot", "drive 0.5 -1", "control-mode 1",
                                        "expect control-mode 1", "until control-mode 1 max 1"}),
                                 options);
  EXPECT_EQ(held.status, 0) << held.message;
  // The only line here that can run a frame is `until`, and its condition already holds when it is
  // reached. That the queued `drive` took effect shows that `until` runs a frame before it stops.
  EXPECT_EQ(driven, (std::vector<std::string>{"0.5", "-1"}));

  ScenarioRun failed =
      RunScenario(Lines({"boot", "control-mode 0", "expect control-mode 2"}), options);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.message, "test.scn:3: expected control mode 2, found control mode 0");

  ScenarioRun refused = RunScenario(Lines({"boot", "control-mode 3", "frames 1"}), options);
  EXPECT_EQ(refused.status, 2);
  // The handler's message becomes the failure text unchanged, with status 2 as for other commands
  // that cannot be carried out.
  EXPECT_EQ(refused.message, "test.scn:2: mode 3 needs a joystick");
  // Commands the extensions leave out stay refused.
  ScenarioRun missing = RunScenario(Lines({"boot", "key Space down"}), options);
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.message, "test.scn:2: 'key' is not available in this build yet");
}

// --- Acting ---------------------------------------------------------------------------------

TEST(ScenarioActions, QueuedActionsRunInTheInputPhaseOfTheNextFrame) {
  // Each action changes `field` from `before` to `after`, but only in a frame that runs.
  struct Case {
    const char* action;
    const char* field;
    const char* before;
    const char* after;
  };
  // A contact reaches the counter whichever of the two objects is named first, and its label then
  // names the other one. The slider spans x from -200 to 200 for the values 0 to 10, so a press at
  // x 100 gives (100 + 200) / 400 * 10 = 7.5.
  const Case cases[] = {
      {"click @Play", "count", "0", "1"},
      {"click @Canvas/Play", "count", "0", "1"},
      {"click TestLinker.items[0]", "count", "0", "1"},
      {"call TestCounter.Bump", "count", "0", "1"},
      {"call TestCounter.Add 5", "count", "0", "5"},
      {"call TestCounter.SetSpeed 2.5", "speed", "0", "2.5"},
      {"slide @Speed 4", "speed", "0", "4"},
      {"contact trigger-enter @Counter @Truck", "label", R"("start")", R"("enter Truck")"},
      {"contact trigger-stay @Truck @Counter", "label", R"("start")", R"("stay Truck")"},
      {"contact trigger-exit @Counter tag:Player", "label", R"("start")", R"("exit Truck")"},
      {"contact collision @Counter @Truck", "contacts", "0", "1"},
      // A finger's tap clicks as it lifts; its press on a slider drags it there at once.
      {"touch down 1 0 30\ntouch up 1", "count", "0", "1"},
      {"touch down 1 100 0", "speed", "0", "7.5"},
  };
  for (const Case& c : cases) {
    std::string field = std::string("expect field TestCounter.") + c.field + " ";
    // The old value is checked after the action but before any frame, which proves the action was
    // only queued. One frame later the new value has to be there.
    ScenarioRun run =
        RunScenario(Lines({"boot", c.action, field + c.before, "frames 1", field + c.after}));
    EXPECT_EQ(run.status, 0) << c.action << "\n" << run.message;
  }
  // The handler ran in frame 1, before that frame's Update.
  ScenarioRun run = RunScenario(Lines({"boot", "frames 3", "click @Play", "frames 2"}),
                                {.inspect = [](Game& game) {
                                  TestCounter* counter = CounterOn(game, "Counter");
                                  // A failed ASSERT inside a lambda leaves only the lambda, not
                                  // the test. That is enough here, as it protects the dereferences
                                  // below.
                                  ASSERT_NE(counter, nullptr);
                                  EXPECT_EQ(counter->count, 1);
                                  // Three frames pass before the click is queued, so it runs in
                                  // frame 4. The script goes on to frame 5, and the count of 1
                                  // shows that the click is not repeated there.
                                  EXPECT_EQ(counter->bumpFrame, 4);
                                  EXPECT_TRUE(counter->bumpBeforeUpdate);
                                }});
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(EventLine(run.trace, "log bump 1").frame, 4);
}

TEST(ScenarioActions, QueuedActionsRunInTheOrderWritten) {
  ScenarioRun run = RunScenario(Lines({"boot", "call TestCounter.Say \"one\"", "click @Play",
                                       "call TestCounter.Say \"two\"", "frames 1"}));
  ASSERT_EQ(run.status, 0) << run.message;
  std::vector<std::string> logs;
  // Keeps only the log events, since the trace also holds lines such as the scene change at boot.
  // The frame check matters as much as the order: all three actions have to share frame 1.
  for (const TraceLine& l : ParseTrace(run.trace))
    if (l.event.rfind("log ", 0) == 0) {
      logs.push_back(l.event);
      EXPECT_EQ(l.frame, 1) << l.event;
    }
  EXPECT_EQ(logs, (std::vector<std::string>{"log say one", "log bump 1", "log say two"}));
}

// Two fingers on the test scene's Speed slider (x -200..200 for 0..10) and Play button.
TEST(ScenarioActions, EachFingerKeepsItsOwnControl) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* speed;
    const char* count;
  };
  // The touches are queued and then run together in a single frame. In the second case finger 2
  // went down on the button, so moving it to x 200 leaves the slider alone, while finger 1 drags
  // it from 2.5 to 5. In the third the finger leaves the button before it lifts, which cancels the
  // click.
  const Case cases[] = {
      {"a second finger's tap leaves the first one's slider alone",
       {"touch down 1 -100 0", "touch down 2 0 30", "touch up 2", "frames 1"},
       "2.5",
       "1"},
      {"only the finger on the slider drags it",
       {"touch down 1 -100 0", "touch down 2 0 30", "touch move 2 200 30", "touch move 1 0 0",
        "frames 1"},
       "5",
       "0"},
      {"lifted off the button: no click",
       {"touch down 2 0 30", "touch move 2 0 300", "touch up 2", "frames 1"},
       "0",
       "0"},
      {"moves land in order within one frame",
       {"touch down 1 -200 0", "touch move 1 200 0", "touch move 1 0 0", "frames 1"},
       "5",
       "0"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines{"boot"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.push_back(std::string("expect field TestCounter.speed ") + c.speed);
    lines.push_back(std::string("expect field TestCounter.count ") + c.count);
    // Joined by hand because Lines takes an initializer list, which cannot be built from a vector.
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    ScenarioRun run = RunScenario(text);
    EXPECT_EQ(run.status, 0) << c.what << "\n" << run.message;
  }
}

// A front end reports its pointers' holds before each frame; the extensions see the scenario's
// fingers the same way, in the frame their touches run.
TEST(ScenarioActions, ExtensionsSeeTheFingersHoldsBeforeEachFrame) {
  std::vector<size_t> held;
  ScenarioExtensions ext;
  RunOptions options;
  options.extensions = &ext;
  // Registering after the options were filled in works because they hold a pointer to ext, not a
  // copy.
  ext.RegisterBeforeFrame(
      [&held](ScenarioContext& ctx) { held.push_back(ctx.pointers.HeldButtons().size()); });
  ScenarioRun run = RunScenario(
      Lines({"boot", "touch down 4 0 30", "frames 2", "touch up 4", "frames 1"}), options);
  ASSERT_EQ(run.status, 0) << run.message;
  // One entry for each of the three frames and none for boot. The finger counts as held in both
  // frames after `touch down`, and the queued `touch up` is already applied when the hook is
  // called for the third.
  EXPECT_EQ(held, (std::vector<size_t>{1, 1, 0}));
}

TEST(ScenarioActions, PlaceSetFieldAndSetActiveActAtOnce) {
  struct Case {
    const char* action;
    const char* expect;
  };
  // The second case moves the truck and checks the cab: its local height of 1 is doubled by the
  // truck's scale, so it ends at y 6 + 2 = 8. The last one hides the canvas and asks about the
  // title, since an object counts as shown only while its parents are on.
  const Case cases[] = {
      {"place @Truck 5 6 7", "expect position @Truck 5 6 7"},
      {"place @Truck 5 6 7", "expect position @Truck/Cab 5 8 7"},
      {"place tag:Player -1 0 2.5", "expect position @Truck -1 0 2.5"},
      {"set field TestCounter.count 12", "expect field TestCounter.count 12"},
      {"set field TestCounter.label \"x y\"", "expect field TestCounter.label \"x y\""},
      {"set field TestCounter.flag true", "expect field TestCounter.flag true"},
      {"set field TestCounter.total 3", "expect field TestCounter.total 3"},
      {"set active @Title false", "expect active @Title false"},
      {"set active @Canvas false", "expect active @Title false"},
  };
  for (const Case& c : cases) {
    ScenarioRun run = RunScenario(Lines({"boot", c.action, c.expect}));
    EXPECT_EQ(run.status, 0) << c.action << "\n" << run.message;
    // No frame has run, so the change was made while the line itself was carried out.
    EXPECT_EQ(run.frames, 0) << c.action;
  }
}

TEST(ScenarioActions, SetActiveShowsTheObjectWithEveryParentThatIsOff) {
  ScenarioRun run = RunScenario(Lines({
      "load Choosing",
      "set active TestCounter true",  // resolves among all: the one on Asleep
      "expect active @Asleep true",
      "set active @Canvas false",  // Choosing has no Canvas
  }));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.message, "test.scn:4: expected @Canvas, found no shown object named Canvas");

  // A panel under a parent that is off: both come on, and the text in it is found again.
  ScenarioRun panel = RunScenario(Lines({
      "boot",
      "set active @Canvas false",
      "set active TestLinker.target false",
      "expect active @Title false",
      "set active TestLinker.target true",
      "expect active @Canvas true",
      "expect active @Title true",
      "expect active @Message false",
  }));
  // The target is the title under the canvas. Switching it on again also brings back the canvas
  // above it, but not other branches: the message stays hidden. A reference by class or field can
  // reach a hidden object, while one by name cannot, so the panel is switched through TestLinker.
  EXPECT_EQ(panel.status, 0) << panel.message;
}

TEST(ScenarioActions, AnActionWhoseTargetWentAwayFailsOnItsOwnLine) {
  struct Case {
    std::vector<std::string> lines;
    const char* message;
  };
  // Targets are looked at twice. When the line is reached, a hidden or unsuitable object fails at
  // once, which is why `click @Message` needs no frame. When the queued action runs the target is
  // looked at again, so an object hidden in between still fails, and the message names the line of
  // the action and not that of the frame command.
  const Case cases[] = {
      {{"boot", "click @Play", "set active @Play false", "frames 3"},
       "test.scn:2: expected @Play, found no shown object named Play"},
      {{"boot", "frames 1", "click @Title", "frames 1"},
       "test.scn:3: expected a shown button on @Title, found no Button on 'Canvas/Title'"},
      {{"boot", "click @Message"},
       "test.scn:2: expected @Message, found no shown object named Message"},
      {{"boot", "slide @Play 1"},
       "test.scn:2: expected a shown slider on @Play, found no Slider on 'Canvas/Play'"},
      {{"boot", "slide @Speed 3", "set active @Speed false", "wait 1"},
       "test.scn:2: expected a shown slider on @Speed, found it gone or hidden"},
      {{"boot", "set active @Counter false", "call TestCounter.Bump"},
       "test.scn:3: expected a shown, enabled TestCounter, found none"},
      {{"boot", "call TestCounter.SetSpeed \"fast\"", "frames 1"},
       "test.scn:2: TestCounter.SetSpeed: "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.lines;
    // A marker at the end of the script: total stays 0 only if the run stopped before reaching it.
    lines.push_back("set field TestCounter.total 99");
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    ScenarioRun run = RunScenario(text);
    EXPECT_NE(run.status, 0) << text;
    // Checks that the message begins with the expected text. The SetSpeed case gives only the line
    // and the method, and leaves the rest of the wording open.
    EXPECT_EQ(run.message.rfind(c.message, 0), 0u) << run.message;
    EXPECT_EQ(TestCounter::total, 0) << text;
  }
}

TEST(ScenarioActions, SpawnMakesAShownObjectForContacts) {
  ScenarioRun run = RunScenario(
      Lines({"boot", "spawn Rock tag Ore at 1 2 3 with TestCounter", "expect active @Rock true",
             "expect position tag:Ore 1 2 3", "spawn Pebble", "expect exists @Pebble true",
             "contact trigger-enter @Rock @Counter", "frames 1"}),
      {.inspect = [](Game& game) {
        // The callback looks into the game after the script has finished, so both counters show
        // the state after the contact frame.
        TestCounter* rock = CounterOn(game, "Rock");
        TestCounter* counter = CounterOn(game, "Counter");
        ASSERT_NE(rock, nullptr);
        ASSERT_NE(counter, nullptr);
        // Delivered to the components of both, each told of the other.
        EXPECT_EQ(rock->contacts, 1);
        EXPECT_EQ(rock->label, "enter Counter");
        EXPECT_EQ(counter->contacts, 1);
        EXPECT_EQ(counter->label, "enter Rock");
        rh::GameObject* pebble = game.engine().Find("Pebble");
        ASSERT_NE(pebble, nullptr);
        // An object spawned without options has no component at all and gets the tag `Untagged`.
        EXPECT_TRUE(pebble->components().empty());
        EXPECT_EQ(pebble->tag(), "Untagged");
      }});
  EXPECT_EQ(run.status, 0) << run.message;
}

TEST(ScenarioActions, SettingUpTheRandomGenerator) {
  // The count after a draw in [0, 1000), for each way of setting the generator up.
  auto drawn = [](const std::string& setup) {
    // -1 lies outside the drawn range, so a run in which no counter was found cannot pass for a
    // draw. Inside this lambda only EXPECT is possible, as ASSERT returns without a value and the
    // lambda has to return one.
    int count = -1;
    ScenarioRun run = RunScenario(Lines({"boot", setup, "call TestCounter.Draw", "frames 1"}),
                                  {.inspect = [&count](Game& game) {
                                    if (TestCounter* c = CounterOn(game, "Counter"))
                                      count = c->count;
                                  }});
    EXPECT_EQ(run.status, 0) << setup << ": " << run.message;
    return count;
  };
  EXPECT_EQ(drawn("random 7"), 7);
  // A forced number is limited to the range of the draw: 5000 becomes 999, the largest value below
  // 1000, and -3 becomes 0.
  EXPECT_EQ(drawn("random 5000"), 999);
  EXPECT_EQ(drawn("random -3"), 0);
  // The run starts seeded with 1; `random off` goes back to the generator.
  EXPECT_EQ(drawn(""), drawn("seed 1"));
  // Forcing a number and releasing it again uses up nothing from the generator, so the next draw
  // is the first one of seed 1.
  EXPECT_EQ(drawn("random 7\nrandom off"), drawn("seed 1"));
  EXPECT_EQ(drawn("seed 77"), drawn("seed 77"));
  EXPECT_NE(drawn("seed 77"), drawn("seed 1"));
}

TEST(ScenarioActions, RunningCommandsThatCannotGoOn) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Fingers are tracked in script order as the lines are reached, not when the touches run. In the
  // fourth case no frame has passed between the lines, yet finger 1 already counts as lifted when
  // `touch move` is read.
  const Case cases[] = {
      {"boot\nframes 1\nboot\n", "test.scn:3: the game is already running"},
      {"boot\nload Broken\n", "test.scn:2: scene 'Broken' did not load (see the log line before)"},
      {"boot\ntouch up 3\n", "test.scn:2: finger 3 is not down"},
      {"boot\ntouch down 1 0 0\ntouch up 1\ntouch move 1 5 5\n",
       "test.scn:4: finger 1 is not down"},
      {"boot\ntouch down 1 0 0\nframes 1\ntouch down 1 5 5\n",
       "test.scn:4: finger 1 is already down"},
  };
  for (const Case& c : cases) {
    ScenarioRun run = RunScenario(c.text);
    EXPECT_EQ(run.status, 2) << c.text;
    EXPECT_EQ(run.message, c.message);
  }
  ScenarioRun broken = RunScenario("boot\nload Broken\n");
  EXPECT_TRUE(Has(broken.trace, "NoSuchComponent")) << broken.trace;
  EXPECT_TRUE(Has(broken.trace, "] scene Startup\n"));
  // The scene line is written only for a scene that did load. The one for Startup is there and the
  // one for Broken is not, so the trace does not claim a change that never happened.
  EXPECT_FALSE(Has(broken.trace, "] scene Broken\n"));
}

TEST(ScenarioActions, PrintAndScreenshotWriteToTheTraceAndCheckNothing) {
  ScenarioRun run =
      RunScenario(Lines({"boot", "set int coins 4", "print prefs", "print fields TestCounter",
                         "print tree", "screenshot shots/menu.png", "print hash"}));
  ASSERT_EQ(run.status, 0) << run.message;
  // Each expected piece starts at the closing bracket, which leaves out time and frame but still
  // ties the text to the start of the event. The newline at the end rules out longer lines.
  for (const char* line :
       {"] prefs coins = 4\n", "] fields TestCounter.label = \"start\"\n",
        "] fields TestCounter.count = 0\n", "] fields TestCounter.total = 0\n",
        "] tree scene Startup\n", "] tree   Title: Text\n", "] tree   Panel (off)\n",
        "] tree Truck [Player]\n", "] screenshot shots/menu.png (headless: not drawn)\n"})
    EXPECT_TRUE(Has(run.trace, line)) << line << "\n" << run.trace;
  char hash[40];
  // Always 16 hex digits, with leading zeros. `print hash` is the last line of the script, so
  // nothing changes between the printed hash and the one the run returns.
  std::snprintf(hash, sizeof hash, "] hash %016llx\n", static_cast<unsigned long long>(run.hash));
  EXPECT_TRUE(Has(run.trace, hash)) << run.trace;
  // Headless, the command only writes its trace line. A file at that relative path would mean that
  // something was drawn after all.
  EXPECT_FALSE(std::filesystem::exists("shots/menu.png"));
}

// `expect hash printed` compares the whole state with the moment of the last `print hash`.
TEST(ScenarioExpect, HashPrintedComparesTwoMomentsWhole) {
  struct Case {
    std::string text;
    int status;
    const char* message;
  } cases[] = {
      {Lines({"boot", "print hash", "frames 1", "expect hash printed"}), 0, ""},
      {Lines(
           {"boot", "print hash", "set field TestCounter.label \"moved\"", "expect hash printed"}),
       1, "test.scn:4: expected the state hash printed, "},
      {Lines({"boot", "expect hash printed"}), 2,
       "test.scn:2: expect hash printed: no `print hash` before it"},
  };
  // The first case lets a frame pass between the two moments and still expects equality, so the
  // hash does not change merely because frames are counted. The second changes one text field, and
  // the third has no earlier hash to compare with, which is a script error and not a failed check.
  for (const Case& c : cases) {
    ScenarioRun run = RunScenario(c.text);
    EXPECT_EQ(run.status, c.status) << run.message;
    // For the case that passes, the expected message is empty and so is the compared piece, so
    // there the status alone decides.
    EXPECT_EQ(run.message.substr(0, std::string(c.message).size()), c.message);
  }
}

// --- Frames, time and the trace -------------------------------------------------------------

TEST(ScenarioTime, WaitRoundsUpToWholeFrames) {
  struct Case {
    const char* wait;
    double fps;
    int64_t frames;
  };
  // Seconds times frame rate, rounded up: 0.01 s at 60 is 0.6 and takes 1 frame, 1.01 s is 60.6
  // and takes 61, and 0.05 s at 30 is 1.5 and takes 2. `load` is in the table because changing the
  // scene costs one frame.
  const Case cases[] = {
      {"wait 1", 60, 60},
      {"wait 0.5", 60, 30},
      {"wait 0.1", 60, 6},
      {"wait 0.7", 60, 42},
      {"wait 0.01", 60, 1},
      {"wait 1.01", 60, 61},
      {"wait 0", 60, 0},
      {"wait 0.1", 30, 3},
      {"wait 0.05", 30, 2},
      {"wait 2", 120, 240},
      {"frames 7", 60, 7},
      {"frames 0", 60, 0},
      // A whole number of frames, give or take the last bit of a double product.
      {"wait 4.15", 60, 249},
      {"wait 8.3", 30, 249},
      {"load Other", 60, 1},
  };
  for (const Case& c : cases) {
    RunOptions options;
    options.framesPerSecond = c.fps;
    ScenarioRun run = RunScenario(Lines({"boot", c.wait}), options);
    EXPECT_EQ(run.status, 0) << c.wait << "\n" << run.message;
    // Boot runs no frame of its own, so the total is what the tested line took.
    EXPECT_EQ(run.frames, c.frames) << c.wait << " at " << c.fps;
  }
}

TEST(ScenarioTime, UntilStopsInTheFrameTheConditionHolds) {
  int64_t lastFrame = -1;
  ScenarioRun run =
      RunScenario(Lines({"boot", "load Ticking", "until field TestCounter.ticks 2 max 5"}),
                  {.inspect = [&](Game& game) { lastFrame = game.engine().time().frameCount(); }});
  ASSERT_EQ(run.status, 0) << run.message;
  TraceLine tick = EventLine(run.trace, "log tick 2");
  ASSERT_GE(tick.frame, 0) << run.trace;
  // The tick that makes the condition true was logged in the last frame of the run, so `until`
  // stopped right there and ran nothing further.
  EXPECT_EQ(tick.frame, lastFrame);
  // The tolerance of 0.05 s is three frames at 60 a second. It leaves room for the frame that
  // `load` takes and for the step in which the second is completed.
  EXPECT_NEAR(tick.time, 2.0, 0.05);
  EXPECT_FALSE(Has(run.trace, "tick 3"));

  // The queued call runs in until's first frame, and its log line ends the wait there.
  ScenarioRun scene = RunScenario(
      Lines({"boot", "call TestCounter.Say \"x\"", "until log \"say x\" max 1", "frames 0"}));
  EXPECT_EQ(scene.status, 0) << scene.message;
  // `frames 0` adds nothing, so the single frame is the one run by `until`.
  EXPECT_EQ(scene.frames, 1);
}

TEST(ScenarioTime, UntilFailsAfterItsMaximum) {
  ScenarioRun run =
      RunScenario(Lines({"boot", "load Ticking", "until field TestCounter.ticks 10 max 2.5",
                         "set field TestCounter.total 5"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.message,
      "test.scn:3: expected TestCounter.ticks = 10 within 2.5 s, found TestCounter.ticks = 2");
  // One frame for `load` and 2.5 * 60 = 150 for the wait, so the limit is counted in frames and
  // used up completely before the failure is reported.
  EXPECT_EQ(run.frames, 1 + 150);
  EXPECT_EQ(TestCounter::total, 0);

  // The default maximum is 600 s of frames.
  ScenarioRun longest = RunScenario(Lines({"boot", "until scene Other"}));
  EXPECT_EQ(longest.status, 1);
  EXPECT_EQ(longest.message, "test.scn:2: expected scene Other within 600 s, found scene Startup");
  // 36000 frames run here, which is cheap only because a headless run does not wait for real time
  // to pass.
  EXPECT_EQ(longest.frames, 600 * 60);
}

TEST(ScenarioTrace, EveryLineCarriesTheGameTimeAndTheFrame) {
  ScenarioRun run = RunScenario(Lines({
      "set int coins 3",
      "boot",
      "frames 2",
      "call TestCounter.Say \"hello there\"",
      "wait 0.5",
      "call TestCounter.Pause",
      "frames 1",
      "wait 1",
      "set str name Ann",
      "load Other",
  }));
  ASSERT_EQ(run.status, 0) << run.message;
  // ParseTrace itself fails the test for a line of another form. The check for an empty result
  // makes sure there were lines to look at.
  EXPECT_FALSE(ParseTrace(run.trace).empty());  // and every line has the form
  struct Want {
    const char* event;
    int64_t frame;
    const char* time;
  };
  // The frames add up from the script: two pass before the first call, which runs in frame 3 at 3
  // / 60 = 0.050. The half second takes 30 more, so the pause runs in frame 33 at 33 / 60 = 0.550.
  // A paused second still takes 60 frames and ends at 93, and `load` takes one more.
  const Want wants[] = {
      {"pref coins = 3", 0, "0.000"},
      {"scene Startup", 0, "0.000"},
      {"log say hello there", 3, "0.050"},
      {"timescale 0", 33, "0.550"},
      // Scaled time stands still while the game is paused; frames go on.
      {"pref name = \"Ann\"", 93, "0.550"},
      {"scene Other", 94, "0.550"},
  };
  for (const Want& w : wants) {
    std::string line = std::string("[") + w.time + " f" + std::to_string(w.frame) + "] " + w.event;
    EXPECT_TRUE(Has(run.trace, line + "\n")) << line << "\n" << run.trace;
  }
}

TEST(ScenarioTrace, MarkStartsANewWindowForTheChecksThatLookBack) {
  ScenarioRun run = RunScenario(Lines({
      "boot",
      "call TestCounter.Say \"a\"",
      "call TestCounter.Emit \"url https://example.org/a\"",
      "frames 1",
      "expect log \"say a\"",
      "expect url https://example.org/a",
      "mark",
      "expect no-log \"say a\"",
      "call TestCounter.Say \"b\"",
      "frames 1",
      "expect log \"say b\"",
      "expect no-log \"say a\"",
      "expect url https://example.org/a",
  }));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.message,
            "test.scn:13: expected url https://example.org/a opened since the last mark, found no "
            "links since the last mark");
}

// --- References -----------------------------------------------------------------------------

TEST(ScenarioRefs, EachFormNamesTheRightObject) {
  // `expect exists REF false` fails naming the object that REF found.
  struct Case {
    const char* scene;
    const char* ref;
    const char* path;
  };
  // A class name also works for the engine's own components, such as Text and Button. A name after
  // `@` is found at any depth, as `@Cab` shows, while a path with slashes names the parents too. A
  // field of TestLinker leads to the object it points to.
  const Case cases[] = {
      {"Startup", "TestCounter", "Counter"},
      {"Startup", "Text", "Canvas/Title"},
      {"Startup", "Button", "Canvas/Play"},
      {"Startup", "TestLinker.target", "Canvas/Title"},
      {"Startup", "TestLinker.items[0]", "Canvas/Play"},
      {"Startup", "TestLinker.items[1]", "Canvas/Bar"},
      {"Startup", "@Title", "Canvas/Title"},
      {"Startup", "@Canvas/Speed", "Canvas/Speed"},
      {"Startup", "@Truck/Cab", "Truck/Cab"},
      {"Startup", "@Cab", "Truck/Cab"},
      {"Startup", "tag:Player", "Truck"},
      {"Choosing", "tag:Ore", "Awake"},
  };
  // The script starts with `load` and has no `boot`, so a scenario can begin directly in a scene
  // of its choice.
  for (const Case& c : cases) {
    ScenarioRun run = RunScenario(
        Lines({std::string("load ") + c.scene, std::string("expect exists ") + c.ref + " false"}));
    EXPECT_EQ(run.status, 1) << c.ref;
    EXPECT_EQ(run.message,
              std::string("test.scn:2: expected ") + c.ref + " gone, found '" + c.path + "'");
  }
}

TEST(ScenarioRefs, ClassNamesTheFirstShownEnabledInstanceSurvivorsFirst) {
  ScenarioRun run = RunScenario(Lines({
      "load Choosing",
      "expect field TestCounter.label \"awake\"",  // Asleep is off, Switched disabled
      "frames 1",                                  // Keeper starts and survives
      "expect field TestCounter.label \"kept\"",
      "load Startup",
      "expect field TestCounter.label \"kept\"",
      "expect exists @Counter true",
  }));
  // The order of the checks carries the test. The label changes from `awake` to `kept` after one
  // frame, because the survivor then comes first. It stays so in Startup, although that scene has
  // a Counter of its own, which the last line confirms.
  EXPECT_EQ(run.status, 0) << run.message;
}

TEST(ScenarioRefs, HiddenObjectsAreNotFoundByNameOrTag) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Even `set active ... true` cannot reach a hidden object by its name. A script that wants to
  // show one has to refer to it by class or field.
  const Case cases[] = {
      {"click @Message", "expected @Message, found no shown object named Message"},
      {"click @Canvas/Panel/Message",
       "expected @Canvas/Panel/Message, found no shown object named Canvas/Panel/Message"},
      {"place @Panel 0 0 0", "expected @Panel, found no shown object named Panel"},
      {"set active @Message true", "expected @Message, found no shown object named Message"},
      {"expect text @Message \"paused\"",
       "expected text \"paused\" on @Message, found no shown object named Message"},
      {"expect position tag:Ore 0 0 0",
       "expected position 0 0 0 on tag:Ore, found no shown object tagged Ore"},
  };
  for (const Case& c : cases) {
    // Startup, with a tagged object switched off.
    ScenarioRun run =
        RunScenario(Lines({"boot", "spawn Ore tag Ore", "set active tag:Ore false", c.line}));
    // A hidden target counts as a failed check with status 1, not as an unknown name with status
    // 2: whether an object is shown is known only while the game runs.
    EXPECT_EQ(run.status, 1) << c.line;
    EXPECT_EQ(run.message, std::string("test.scn:4: ") + c.message);
  }
  // Still there for the checks that ask whether it exists at all.
  ScenarioRun exists = RunScenario(
      Lines({"boot", "expect exists @Message true", "expect exists @Canvas/Panel/Message true",
             "expect active @Message false"}));
  EXPECT_EQ(exists.status, 0) << exists.message;
}

// --- Determinism ----------------------------------------------------------------------------

const char* kPlay = R"(seed 42
boot
call TestCounter.Draw
call TestCounter.SetSpeed 1.5
wait 1.3
spawn Rock tag Ore at 1 2 3 with TestCounter
contact trigger-enter @Rock @Counter
frames 5
load Ticking
wait 2.5
call TestCounter.Draw
frames 1
)";

TEST(ScenarioDeterminism, TheSameScenarioGivesTheSameStateAndTrace) {
  ScenarioRun first = RunScenario(kPlay);
  ScenarioRun second = RunScenario(kPlay);
  ASSERT_EQ(first.status, 0) << first.message;
  EXPECT_EQ(first.hash, second.hash);
  // The traces are compared as whole texts, so the order of events and their times and frames have
  // to agree as well as the final state.
  EXPECT_EQ(first.trace, second.trace);
  // Another seed draws other numbers, and the hash sees it.
  ScenarioRun reseeded = RunScenario(std::regex_replace(kPlay, std::regex("seed 42"), "seed 43"));
  ASSERT_EQ(reseeded.status, 0) << reseeded.message;
  EXPECT_NE(reseeded.hash, first.hash);
}

TEST(ScenarioDeterminism, TheFrameRateDoesNotChangeTheOutcome) {
  // Moving by scaled time, ticking once a second, drawing on start and when called.
  const std::string text = Lines({
      "boot",
      "seed 9",
      "load Ticking",
      "wait 1.2",  // whole frames at every rate below
      "call TestCounter.Draw",
      "wait 1.2",
      "expect position @Ticker 3.6 0 0 tol 0.0001",
      "expect field TestCounter.ticks 2",
  });
  std::vector<uint64_t> hashes;
  // 1.2 s is 72 frames at 60 a second, 36 at 30, 144 at 120 and 60 at 50. A rate that does not
  // divide the waits evenly would round them up, and the scenario would then cover a different
  // stretch of time.
  for (double fps : {60.0, 30.0, 120.0, 50.0}) {
    RunOptions options;
    options.framesPerSecond = fps;
    ScenarioRun run = RunScenario(text, options);
    // ASSERT ends the test here, so the comparison below always has four hashes to work with.
    ASSERT_EQ(run.status, 0) << fps << ": " << run.message;
    hashes.push_back(run.hash);
  }
  // The runs differ in their number of frames, so equal hashes also show that the frame count is
  // no part of the hashed state.
  for (size_t i = 1; i < hashes.size(); ++i) EXPECT_EQ(hashes[i], hashes[0]) << i;
  // A different end state gives a different hash.
  ScenarioRun later = RunScenario(text + "wait 0.5\n");
  // Half a second more moves the ticker on. Without this check, a hash that ignored the state
  // would pass the comparison above.
  ASSERT_EQ(later.status, 0) << later.message;
  EXPECT_NE(later.hash, hashes[0]);
}

// --- The real binary ------------------------------------------------------------------------

struct Outcome {
  bool exited = false;  // false: killed by a signal
  // Stays -1 when the program could not be started or was killed by a signal, a value no exit code
  // can have.
  int status = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const std::filesystem::path& p) {
  // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
  // not an error.
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Outcome RunBinary(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  // The list has to be complete before the pointers below are taken, because adding to it later
  // could move the strings. The program's own path comes first, as is usual for argv.
  std::vector<std::string> argv = {ROCKHAUL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  raw.push_back(nullptr);
  std::string outPath = (dir / "out.txt").string(), errPath = (dir / "err.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Standard input is empty, so a program that tried to read from it would get an end of file and
  // not wait for the terminal.
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  // The output goes to files and not to pipes, since a pipe could fill up and block the child
  // while this process only waits for it to end. Truncating matters because a test may start the
  // program several times in the same directory.
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Outcome o;
  // The path is used as given, without a search through PATH. Errors come back as the return
  // value, not through errno.
  int rc = posix_spawn(&pid, raw[0], &files, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // EXPECT and not ASSERT, because the function returns a value. The early return keeps waitpid
  // from being called without a child.
  EXPECT_EQ(rc, 0) << "cannot start " << raw[0];
  if (rc != 0) return o;
  int wstatus = 0;
  // Waits without a limit, so a program that hangs also hangs the test.
  waitpid(pid, &wstatus, 0);
  o.exited = WIFEXITED(wstatus);
  // An exit code exists only after a normal end. After a signal the bits mean something else,
  // hence the check first.
  o.status = o.exited ? WEXITSTATUS(wstatus) : -1;
  o.out = Slurp(outPath);
  o.err = Slurp(errPath);
  return o;
}

class ScenarioBinary : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program is started. A name may contain a subdirectory, but that has to exist already: the
    // stream creates none, and a failure to open goes unreported here.
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  // temp_ has to be declared before dir_, which is initialised from it, as members are set up in
  // the order of their declaration. GoogleTest makes a new fixture for each test, so no test sees
  // the files of another.
  test_support::TempDir temp_{"rockhaul-bin"};
  std::filesystem::path dir_ = temp_.path();
};

TEST_F(ScenarioBinary, ScriptsThatCannotRunExitWithTwoAndSayWhy) {
  std::string bad = Write("bad.scn", "boot\njump 3\n");
  Outcome parse = RunBinary({"--headless", "--script", bad}, dir_);
  EXPECT_TRUE(parse.exited);
  EXPECT_EQ(parse.status, 2);
  // The message uses the path as it was given on the command line, where the in-process tests show
  // `test.scn`.
  EXPECT_TRUE(Has(parse.err, bad + ":2: unknown command 'jump'")) << parse.err;

  std::string unknown = Write("unknown.scn", "boot\nload Nowhere\n");
  Outcome names = RunBinary({"--headless", "--script", unknown}, dir_);
  EXPECT_EQ(names.status, 2);
  EXPECT_TRUE(Has(names.err, unknown + ":2: no scene named 'Nowhere'")) << names.err;
  // The trace goes to standard output. No scene line there means that the script was refused
  // before its valid `boot` was carried out.
  EXPECT_FALSE(Has(names.out, "scene Startup")) << names.out;

  // A FIFO used to block the run until a writer came; a directory is no file either.
  for (const char* name : {"pipe.scn", "folder.scn"}) {
    const std::string special = (dir_ / name).string();
    if (name[0] == 'p') {
      // Nothing ever opens this pipe for writing, so a program that simply opened it to read would
      // wait forever and RunBinary with it.
      ASSERT_EQ(::mkfifo(special.c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(special);
    }
    Outcome o = RunBinary({"--headless", "--script", special}, dir_);
    EXPECT_EQ(o.status, 2) << name;
    EXPECT_TRUE(Has(o.err, "cannot read the scenario file '" + special + "': not a regular file"))
        << o.err;
  }

  std::string missing = (dir_ / "absent.scn").string();
  Outcome gone = RunBinary({"--headless", "--script", missing}, dir_);
  EXPECT_TRUE(gone.exited);
  EXPECT_EQ(gone.status, 2);
  EXPECT_TRUE(Has(gone.err, missing)) << gone.err;
}

TEST_F(ScenarioBinary, ADirectoryNamedLikeASceneIsAnErrorNotACrash) {
  // Creates a directory with the name of the scene file. Opening a directory for reading can
  // succeed on Linux and fail only at the first read, so looking at whether the open worked is not
  // enough.
  std::filesystem::create_directories(dir_ / "scenes" / "Menu.json");
  Outcome o =
      RunBinary({"--headless", "--frames", "150", "--scenes", (dir_ / "scenes").string()}, dir_);
  EXPECT_TRUE(o.exited) << "killed by a signal";
  // A scene that does not load ends a `--frames` run with 1, where a script that cannot run gives
  // 2.
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(Has(o.err, (dir_ / "scenes" / "Menu.json").string() +
                             ": cannot read the file: not a regular file"))
      << o.err;
}

TEST_F(ScenarioBinary, AHeadlessRunStopsWithOneWhenASceneDoesNotLoad) {
  std::filesystem::create_directories(dir_ / "scenes");
  // Valid JSON with a key that the object does not know, so the loader's own check has to catch
  // it. The message gives the file, the object and the key.
  Write("scenes/Menu.json", R"({"objects": [{"name": "A", "oops": 1}]})");
  Outcome o =
      RunBinary({"--headless", "--frames", "100000", "--scenes", (dir_ / "scenes").string()}, dir_);
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_TRUE(Has(o.err, (dir_ / "scenes" / "Menu.json").string() + ": A: unknown key 'oops'"))
      << o.err;
  // The run was given 100000 frames. This line shows that it ended early, at the failed scene, and
  // did not carry on without it.
  EXPECT_TRUE(Has(o.err, "rockhaul: stopped at frame ")) << o.err;
}

TEST_F(ScenarioBinary, DamagedSavedProgressMovedAsideShowsInTheTrace) {
  const std::filesystem::path data = dir_ / "data";
  std::filesystem::create_directories(data);
  // 4096 bytes of `x` are no valid database, so opening the saved progress has to fail.
  Write("data/prefs.db", std::string(4096, 'x'));
  std::string script = Write("boot.scn", "boot\nframes 1\n");
  Outcome o = RunBinary({"--headless", "--script", script, "--data-dir", data.string()}, dir_);
  // Damaged progress does not stop the game: the script still runs to its end. The error is logged
  // at frame 0 and shows up in the trace on standard output.
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(Has(o.out, "[0.000 f0] log error: prefs: ")) << o.out;
  EXPECT_TRUE(Has(o.out, "prefs.db")) << o.out;
}

TEST_F(ScenarioBinary, ScriptsRunWithTheirTraceOnStandardOutput) {
  std::string ok = Write("ok.scn", "boot\nframes 3\nexpect scene Startup\n");
  Outcome held = RunBinary({"--headless", "--script", ok}, dir_);
  EXPECT_EQ(held.status, 0) << held.err;
  EXPECT_TRUE(Has(held.out, "[0.000 f0] scene Startup\n")) << held.out;

  std::string failing = Write("fail.scn", "boot\nexpect timescale 7\n");
  Outcome failed = RunBinary({"--headless", "--script", failing}, dir_);
  EXPECT_EQ(failed.status, 1);
  // A failed check is reported on standard error as well as in the trace, so it can be seen
  // without reading the whole output.
  EXPECT_TRUE(Has(failed.err, failing + ":2: expected timescale 7, found timescale 1"))
      << failed.err;
}

#if ROCKHAUL_BINARY_HAS_WINDOW
// The message expected when a script is run without `--headless` and combined with a window
// option. It depends on how the program was built, because a build without a window refuses the
// window itself first.
constexpr const char* kScriptInWindow = "--script plays the scenario's own frames";
#else
constexpr const char* kScriptInWindow = "this build has no window";
#endif

TEST_F(ScenarioBinary, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;  // part of standard error; "" for none checked
  };
  const std::string data = (dir_ / "data").string();
  // The seed limits are those of 64 bits: 18446744073709551615 is the largest value and is
  // accepted, one more is refused. The frame count 18446744073709551617 would wrap round to 1 if
  // it were cut to 64 bits, so it has to be refused and not quietly run. The script x.scn is not
  // created here, so those cases expect a complaint about the options and not about the file.
  const Case cases[] = {
      {{"--headless", "--frames", "5"}, 0, ""},
      {{"--headless", "--frames", "0"}, 0, ""},
      {{"--headless", "--monkey", "10", "--seed", "18446744073709551615"}, 0, ""},
      {{"--headless"}, 2, "--headless needs"},
      {{"--bogus"}, 2, "--bogus"},
      {{"--headless", "--frames", "-3"}, 2, "--frames needs a whole number from 0"},
      {{"--headless", "--frames", "many"}, 2, "not 'many'"},
      {{"--headless", "--frames", "18446744073709551617"}, 2, "not '18446744073709551617'"},
      {{"--headless", "--frames", "1e3"}, 2, "--frames needs a whole number"},
      {{"--headless", "--monkey", "10", "--seed", "-1"},
       2,
       "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"--headless", "--monkey", "10", "--seed", "1e23"}, 2, "not '1e23'"},
      {{"--headless", "--monkey", "10", "--seed", "18446744073709551616"}, 2, "--seed needs"},
      {{"--headless", "--frames", "5", "--script", "x.scn"}, 2, "excludes"},
      {{"--headless", "--script"}, 2, "--script"},
      {{"--headless", "--frames", "2", "--scenes", "/nonexistent/dir"}, 2, "/nonexistent/dir"},
      // An option where a value belongs is the value forgotten, not a file named "--frames".
      {{"--headless", "--data-dir", "--frames", "5"}, 2, "'--frames' is an option, not a value"},
      {{"--headless", "--script", "--data-dir", data}, 2, "'--data-dir' is an option"},
      // Options of the window mean nothing without one; dropping them hides a mistake.
      {{"--headless", "--frames", "5", "--screenshot", data + ".png"},
       2,
       "--screenshot needs a window"},
      {{"--headless", "--frames", "5", "--shot", data + ".png@2"}, 2, "--shot needs a window"},
      {{"--headless", "--frames", "5", "--clicks", "1,1@1"}, 2, "--clicks needs a window"},
      {{"--headless", "--frames", "5", "--scene", "Menu"}, 2, "--scene needs a window"},
      {{"--headless", "--frames", "5", "--show-ad", "video"}, 2, "--show-ad needs a window"},
      {{"--headless", "--frames", "5", "--dev-overlay"}, 2, "--dev-overlay needs a window"},
      {{"--headless", "--bench-frames", "5"}, 2, "--bench-frames needs a window"},
      // A scenario in a window has its own frames and pictures; a build without one says so.
      {{"--script", "x.scn", "--scene", "Menu"}, 2, kScriptInWindow},
      {{"--script", "x.scn", "--shot", "a.png@3"}, 2, kScriptInWindow},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " " + a;
    Outcome o = RunBinary(c.args, dir_);
    // Checked apart from the status, which would be -1 after a signal and would not say why.
    EXPECT_TRUE(o.exited) << shown << ": killed by a signal";
    EXPECT_EQ(o.status, c.status) << shown << "\n" << o.err;
    if (c.status != 0) {
      EXPECT_FALSE(o.err.empty()) << shown << ": no message";
    }
    EXPECT_TRUE(Has(o.err, c.message)) << shown << "\n" << o.err;
  }
}

TEST_F(ScenarioBinary, VersionIsTheProjectVersion) {
  Outcome o = RunBinary({"--version"}, dir_);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "rockhaul 1.0.0\n");
}

// A player reads the first lines of --help: their options come first, the developer's and the
// tests' follow under headings of their own.
TEST_F(ScenarioBinary, HelpGroupsThePlayersOptionsBeforeTheDevelopersAndTheTests) {
  Outcome o = RunBinary({"--help"}, dir_);
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<std::string> headings;
  std::map<std::string, std::string> headingOf;  // option -> the heading it is listed under
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);) {
    // A heading starts at the margin and ends with a colon. The test for an empty line comes
    // first, because back() and the first character need at least one.
    if (!line.empty() && line.back() == ':' && line[0] != ' ') headings.push_back(line);
    // The position tells option lines from descriptions: `  --seed` has it at 2 and `  -h,--help`
    // at 5, while anything beyond 5 is a mention inside a text.
    size_t at = line.find("--");
    // Option lines start with the option ("  --x", "  -h,--help"); descriptions are indented.
    if (line.rfind("  ", 0) != 0 || at == std::string::npos || at > 5 || headings.empty()) continue;
    // Cuts the option off at the next space or comma. If it is the last thing on the line, the
    // search returns npos, and the count is then so large that substr simply stops at the end.
    std::string option = line.substr(at, line.find_first_of(" ,", at) - at);
    // emplace keeps the first entry, so an option listed twice counts under the heading where it
    // appears first.
    headingOf.emplace(option, headings.back());
  }
  const std::vector<std::string> order = {
      "Options:", "Developer options (windowed):", "Test options:"};
  // Compares the complete list, so an extra heading fails the test just like a missing one or a
  // changed order.
  EXPECT_EQ(headings, order) << o.out;
  const std::map<std::string, std::vector<std::string>> groups = {
      {"Options:", {"--help", "--version", "--verbose", "--data-dir"}},
      {"Developer options (windowed):",
       {"--scene", "--show-ad", "--quality", "--dev-overlay", "--screenshot", "--clicks", "--shot",
        "--close-at", "--bench-frames"}},
      {"Test options:", {"--headless", "--script", "--frames", "--monkey", "--seed", "--scenes"}},
  };
  size_t listed = 0;
  for (const auto& [heading, options] : groups)
    for (const std::string& option : options) {
      // The lookup does not insert anything, which operator[] would do. That would raise the size
      // compared at the end.
      auto found = headingOf.find(option);
      EXPECT_EQ(found == headingOf.end() ? "(not listed)" : found->second, heading)
          << option << "\n"
          << o.out;
      // Counts the options named in the table. If each of them was found, equal totals mean that
      // the help lists no others.
      ++listed;
    }
  // An option added later must be placed in a group here too.
  EXPECT_EQ(headingOf.size(), listed) << o.out;
}

}  // namespace
}  // namespace rockhaul::test
