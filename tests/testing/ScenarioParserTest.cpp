/*
 * Checks the reading of scenario texts, without running any of them: a line is split into words, a
 * word is read as an object reference, and a whole text becomes a list of commands or one error.
 * The tests go up these layers: SplitScenarioLine first, then ParseScenarioRef on words built by
 * hand, then ParseScenario on full texts. The two lower functions return a bool and fill in an
 * error string. ParseScenario returns one object that holds either the commands or the error with
 * its line, and its messages start with the file name and line number.
 */
#include <gtest/gtest.h>

#include "testing/ScenarioParser.h"

namespace rockhaul {
namespace {

using W = ScenarioWord;

// The flag beside each expected word tells whether a quote opened the word. It matters later on:
// `wait 1` parses, while `wait "1"` is refused because a quoted word is no number. So `"a b"c` is
// one quoted word, `a bc`, but `~"TIME UP.*"` starts with a bare `~` and stays unquoted although
// it contains a quoted stretch.
TEST(ScenarioWords, QuotingRules) {
  struct Case {
    const char* line;
    std::vector<W> words;
  };
  const Case cases[] = {
      {"wait 1.5", {{"wait", false}, {"1.5", false}}},
      {"  expect   scene\tMenu  ", {{"expect", false}, {"scene", false}, {"Menu", false}}},
      {R"(expect text @Title "TIME UP..!!")",
       {{"expect", false}, {"text", false}, {"@Title", false}, {"TIME UP..!!", true}}},
      {R"(x "say \"hi\"")", {{"x", false}, {R"(say "hi")", true}}},
      {R"(x "a\\b")", {{"x", false}, {R"(a\b)", true}}},
      // Other backslashes stay, so patterns keep their escapes.
      {R"(x "\d+")", {{"x", false}, {R"(\d+)", true}}},
      {R"(x "")", {{"x", false}, {"", true}}},
      // A quote inside a bare word groups spaces but the word stays bare (a ~pattern).
      {R"(x ~"TIME UP.*")", {{"x", false}, {"~TIME UP.*", false}}},
      {R"(x "a b"c)", {{"x", false}, {"a bc", true}}},
      {"wait 1 # one second", {{"wait", false}, {"1", false}}},
      {"# only a comment", {}},
      {R"(x "# not a comment")", {{"x", false}, {"# not a comment", true}}},
      // `#` inside a word is part of it.
      {"x @Item#2", {{"x", false}, {"@Item#2", false}}},
      {"x\r", {{"x", false}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<W> words;
    std::string error;
    // ASSERT ends the whole test at the first line that does not split, since its words would mean
    // nothing. A mere difference in the words is reported and the loop goes on.
    ASSERT_TRUE(SplitScenarioLine(c.line, words, error)) << c.line << ": " << error;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(ScenarioWords, UnclosedQuoteIsAnError) {
  // The second line looks closed, but its last quote follows a backslash and so counts as text.
  // The third opens its quote in the middle of a bare word, where it needs closing just the same.
  for (const char* line : {R"(x "abc)", R"(x "a\")", R"(x ~"abc)"}) {
    std::vector<W> words;
    std::string error;
    EXPECT_FALSE(SplitScenarioLine(line, words, error)) << line;
    EXPECT_NE(error.find("unclosed quote"), std::string::npos) << line;
  }
}

TEST(ScenarioRefs, Forms) {
  using K = ScenarioRef::Kind;
  struct Case {
    const char* word;
    K kind;
    const char* className;
    const char* field;
    // -1 stands for a reference without an index, because 0 is a real position in a list. The
    // parts that a form does not use are expected to be empty.
    int index;
    const char* name;
  };
  const Case cases[] = {
      {"GameConfigs", K::kClass, "GameConfigs", "", -1, ""},
      {"Menu.playButton", K::kField, "Menu", "playButton", -1, ""},
      {"Menu.levels[12]", K::kField, "Menu", "levels", 12, ""},
      {"@Play", K::kName, "", "", -1, "Play"},
      {"@Canvas/Panel/Close", K::kName, "", "", -1, "Canvas/Panel/Close"},
      {"tag:Player", K::kTag, "", "", -1, "Player"},
  };
  for (const Case& c : cases) {
    ScenarioRef ref;
    std::string error;
    ASSERT_TRUE(ParseScenarioRef({c.word, false}, ref, error)) << c.word << ": " << error;
    EXPECT_EQ(ref.kind, c.kind) << c.word;
    EXPECT_EQ(ref.className, c.className) << c.word;
    EXPECT_EQ(ref.field, c.field) << c.word;
    EXPECT_EQ(ref.index, c.index) << c.word;
    EXPECT_EQ(ref.name, c.name) << c.word;
    // Besides its parts, the reference keeps the word as it was typed: `Menu.levels[12]` gives the
    // field `levels` and the index 12, and stays whole here.
    EXPECT_EQ(ref.written, c.word);
  }
  // Refused in turn: a prefix with no name after it, a class that starts with a digit, a second
  // dot, an index that is empty or not a number, an index on a class instead of a field, a dot
  // with no field, and the empty word.
  for (const char* bad : {"@", "tag:", "1Class", "A.b.c", "A.b[]", "A.b[x]", "A[0]", "A.", ""}) {
    ScenarioRef ref;
    std::string error;
    EXPECT_FALSE(ParseScenarioRef({bad, false}, ref, error)) << bad;
  }
}

TEST(ScenarioParser, EveryCommandOfTheLanguageParses) {
  const char* text = R"(# set-up
seed 7
random 3
random off
set int coins 250
set str name "Ann Lee"
ads interstitial ready
ads interstitial delay 2.5
ads interstitial never
ads interstitial fail
ads video unsupported
control-mode 2
clock 2025-03-01T09:30:00
clock +86400
boot
load Menu
wait 0.5
frames 10
until scene Level1 max 30
until expect text @Score ~"\d+ pts"
click @Canvas/Play
call GameConfigs.ShowAd "pause"
call Slots.Fill 3 1.5 true
slide Settings.volume 0.25
drive 1 -0.5
drive 0 0 1
key Escape down
place tag:Player 10 0 -5.5
contact trigger-enter Truck @Finish
spawn Rock
spawn Rock tag Hazard at 1 2 3 with Rigidbody BoxCollider
set active Menu.panels[2] true
set field Menu.speed -3
screenshot out/menu.png
expect scene Menu
expect pref coins 250
expect pref name "Ann Lee"
expect pref gone absent
expect active @Play false
expect exists @Play true
expect text @Title "TIME UP..!!"
expect colour @Title 1 0.5 0 1
expect fill @Bar 0.75
expect field Menu.count 3
expect field Menu.label "x"
expect position @Truck 1 _ 3 local tol 0.5
expect position @Truck 1 2 3 tol 0.5 local
expect euler @Truck _ 90 _
expect scale @Truck 2 2 2 tol 0.01
expect timescale 0
expect control-mode 1
expect log "saved"
expect no-log "error"
expect ad interstitial pause
expect ad none menu
expect ad-requests 2
expect url https://example.org/x
expect sound @Horn honk
expect volume 0.5
mark
print tree
print prefs
print fields Menu
print hash
touch down 0 -820 -360
touch move 0 -700.5 -300
touch up 0
ads card hold
ads card instant
ads close
click-at -760 0.5
expect hash printed
)";
  ParsedScenario p = ParseScenario(text, "all.scn");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.commands.size(), 71u);
  EXPECT_EQ(p.commands[0].name, "seed");
  EXPECT_EQ(p.commands[0].line, 2);

  auto find = [&](int line) -> const ScenarioCommand& {
    for (const ScenarioCommand& c : p.commands)
      if (c.line == line) return c;
    ADD_FAILURE() << "no command on line " << line;
    return p.commands[0];
  };
  const ScenarioCommand& until = find(19);
  EXPECT_EQ(until.name, "until");
  // `until` carries the check it waits for as a command of its own, named like the matching expect
  // command, while `max` stays an option of `until` itself. The ASSERT protects the dereferences
  // that follow.
  ASSERT_TRUE(until.condition);
  EXPECT_EQ(until.condition->name, "expect scene");
  EXPECT_EQ(*until.option("max")[0].number, 30.0);
  const ScenarioCommand& untilText = find(20);
  EXPECT_FALSE(untilText.has("max"));
  EXPECT_TRUE(untilText.condition->args[1].regex);
  EXPECT_EQ(untilText.condition->args[1].text, R"(\d+ pts)");

  const ScenarioCommand& call = find(23);
  // args[0] is the method reference, so the values start at 1. Each gets its type from its
  // spelling: 3 is an integer, 1.5 a double and true a bool.
  ASSERT_EQ(call.args.size(), 4u);
  EXPECT_EQ(call.args[1].value, rh::Value(int64_t{3}));
  EXPECT_EQ(call.args[2].value, rh::Value(1.5));
  EXPECT_EQ(call.args[3].value, rh::Value(true));

  const ScenarioCommand& spawn = find(31);
  EXPECT_EQ(spawn.option("tag")[0].text, "Hazard");
  EXPECT_EQ(*spawn.option("at")[2].number, 3.0);
  ASSERT_EQ(spawn.option("with").size(), 2u);
  EXPECT_EQ(spawn.option("with")[1].text, "BoxCollider");

  const ScenarioCommand& position = find(46);
  EXPECT_TRUE(position.has("local"));
  // The skipped coordinate keeps its place as an argument without a number, so x, y and z are
  // args[1] to args[3] whichever of them are given.
  EXPECT_FALSE(position.args[2].number.has_value());  // the `_`
  EXPECT_EQ(*position.option("tol")[0].number, 0.5);

  const ScenarioCommand& touch = find(66);
  ASSERT_EQ(touch.args.size(), 4u);
  EXPECT_EQ(touch.args[0].text, "move");
  EXPECT_EQ(touch.args[1].value, rh::Value(int64_t{0}));
  EXPECT_EQ(*touch.args[2].number, -700.5);
  EXPECT_EQ(find(67).args.size(), 2u);

  EXPECT_EQ(find(37).args[1].value, rh::Value(std::string("Ann Lee")));
  EXPECT_EQ(find(36).args[1].value, rh::Value(int64_t{250}));
  // The written form leaves out the word `expect` and puts the quotes back around a quoted value.
  EXPECT_EQ(find(37).Written(), R"(pref name "Ann Lee")");
}

TEST(ScenarioParser, BadLinesNameTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;  // the part after "bad.scn:LINE: "
  };
  const Case cases[] = {
      {"boot\nfly away", 2, "unknown command 'fly'"},
      {"expect colours @A 1 1 1 1", 1, "unknown command 'expect colours'"},
      {"set", 1, "set: expected int, str, active or field"},
      {"\n\nwait soon", 3, "wait: expected a number of seconds, found 'soon'"},
      {"wait -1", 1, "wait: a number of seconds out of range: -1"},
      {"wait", 1, "wait: expected a number of seconds"},
      {"wait \"1\"", 1, "wait: expected a number of seconds, found \"1\""},
      {"frames 1.5", 1, "frames: expected a number of frames (an integer), found '1.5'"},
      {"boot now", 1, "boot: unexpected 'now'"},
      {"set int coins lots", 1, "set int: expected the value (an integer), found 'lots'"},
      {"set int coins 3000000000", 1, "set int: the value out of range: 3000000000"},
      {"set field Menu 3", 1, "set field: expected Class.Field, found 'Menu'"},
      {"set field Menu.speed fast", 1,
       "set field: expected a value (a number, true, false or a quoted text), found 'fast'"},
      {"set active @Panel yes", 1, "set active: expected true or false, found 'yes'"},
      {"click Menu.", 1,
       "click: expected an object reference (Class, Class.Field, Class.Field[i], @Name or "
       "tag:TAG), found 'Menu.'"},
      {"expect text @A ~(", 1, "expect text: bad pattern ~("},
      {"expect position @A 1 2", 1, "expect position: expected a coordinate or _"},
      {"expect scale @A 1 1 1 local", 1, "expect scale: unexpected 'local'"},
      {"expect position @A 1 2 3 tol", 1, "expect position: expected a tolerance"},
      {"expect position @A 1 2 3 tol 1 tol 2", 1, "expect position: 'tol' given twice"},
      {"expect pref k maybe", 1, "expect pref: expected the value (an integer), found 'maybe'"},
      {"drive 2 0", 1, "drive: a throttle out of range: 2"},
      {"key Space pressed", 1, "key: expected down|up, found 'pressed'"},
      {"touch tap 1", 1, "touch: expected down|move|up, found 'tap'"},
      {"touch down 1 5", 1, "touch: expected y"},
      {"touch move x 5 5", 1, "touch: expected a finger number (an integer), found 'x'"},
      {"touch down -1 0 0", 1, "touch: a finger number out of range: -1"},
      {"touch up 1 0 0", 1, "touch: unexpected '0'"},
      {"touch down 1 0 1e39", 1, "touch: y out of range: 1e39"},
      {"ads video later", 1, "ads: expected ready|none|unsupported, found 'later'"},
      {"ads banner ready", 1, "ads: expected interstitial|video|card|close, found 'banner'"},
      {"ads card later", 1, "ads: expected hold|instant, found 'later'"},
      {"expect hash 6766035593ab8c79", 1,
       "expect hash: expected printed, found '6766035593ab8c79'"},
      {"clock tomorrow", 1,
       "clock: expected a date-time (2025-01-31T09:00:00) or +SECONDS, found 'tomorrow'"},
      {"contact touch @A @B", 1,
       "contact: expected trigger-enter|trigger-stay|trigger-exit|collision, found 'touch'"},
      {"spawn Rock near 1 2 3", 1, "spawn: expected tag, at or with, found 'near'"},
      {"spawn Rock with", 1, "spawn: expected a component class"},
      {"until", 1, "until: expected a condition (what an expect command checks)"},
      {"until wait 3", 1,
       "until: expected a condition (what an expect command checks), found 'wait'"},
      {"until scene Menu max", 1, "expect scene: unexpected 'max'"},
      {"until scene Menu max soon", 1, "until: expected a number of seconds, found 'soon'"},
      {"print everything", 1, "print: expected tree|prefs|fields|hash, found 'everything'"},
      {"expect text @A \"open", 1, "unclosed quote (opened at column 16)"},
      {"\"boot\"", 1, "expected a command, found \"boot\""},
      // Numbers that would overflow the integers and floats they become.
      {"wait 1e308", 1, "wait: a number of seconds out of range: 1e308"},
      {"until scene LevelSelection max 2e17", 1, "until: a number of seconds out of range: 2e17"},
      {"ads interstitial delay 1e300", 1, "ads: seconds out of range: 1e300"},
      {"clock +100000000000", 1, "clock: seconds out of range: +100000000000"},
      {"place @A 0 1e39 0", 1, "place: y out of range: 1e39"},
      {"spawn Rock at 0 0 -1e39", 1, "spawn: z out of range: -1e39"},
      {"slide @S 1e39", 1, "slide: a slider value out of range: 1e39"},
  };
  for (const Case& c : cases) {
    ParsedScenario p = ParseScenario(c.text, "bad.scn");
    EXPECT_FALSE(p.ok()) << c.text;
    EXPECT_EQ(p.errorLine, c.line) << c.text;
    std::string want = "bad.scn:" + std::to_string(c.line) + ": " + c.message;
    // Compares only the start of the message, so text may follow the part given in the table. A
    // message shorter than that part still fails.
    EXPECT_EQ(p.error.substr(0, want.size()), want) << c.text;
    // In the first case `boot` is valid and comes before the bad line, yet no command is handed
    // out: a text with one error gives nothing that could be run in part.
    EXPECT_TRUE(p.commands.empty());
  }
}

TEST(ScenarioParser, NumbersAtTheEdgeOfTheirRangeParse) {
  // The accepted side of the limits tested above: 1e10 seconds pass where `clock` refuses 1e11,
  // and 3.4e38 still fits a float, whose largest value is about 3.403e38, where 1e39 does not.
  for (const char* line :
       {"wait 10000000000", "until scene Menu max 1e10", "clock +10000000000",
        "ads interstitial delay 1e10", "place @A -3.4e38 0 3.4e38", "slide @S -3.4e38"}) {
    ParsedScenario p = ParseScenario(line, "edge.scn");
    EXPECT_TRUE(p.ok()) << line << ": " << p.error;
  }
}

}  // namespace
}  // namespace rockhaul
