#include <gtest/gtest.h>

#include <string>

#include "testing/ScenarioParser.h"

namespace rockhaul {
namespace {

// Patterns that used to crash the parser inside std::regex: a stack overflow for a huge or
// deeply nested pattern, undefined behaviour for a 20-digit count or back-reference (the first
// case is the fuzzer's find, minimised). Each must now be a clean error on its line.
TEST(ScenarioPatternLimits, HostilePatternsAreRefused) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"expect text y ~\\88888888888888888888", "bad pattern: a count or back-reference"},
      {"expect text @A ~a\\1234567890", "bad pattern: a count or back-reference"},
      {"expect text @A ~a{99999999999999999999}", "bad pattern: a count or back-reference"},
      {"expect text @A ~a{1,99999999999999999999}", "bad pattern: a count or back-reference"},
      {"expect text @A ~" + std::string(100000, 'a'), "bad pattern: longer than 1000 characters"},
      {"expect text @A ~" + std::string(20000, '(') + std::string(20000, ')'),
       "bad pattern: longer than 1000 characters"},
  };
  for (const Case& c : cases) {
    const std::string text = "wait 1\n" + c.text + "\n";
    ParsedScenario p = ParseScenario(text, "bad.scn");
    const std::string shown = c.text.substr(0, 60);
    EXPECT_FALSE(p.ok()) << shown;
    EXPECT_EQ(p.errorLine, 2) << shown;
    const std::string want = std::string("bad.scn:2: expect text: ") + c.message;
    EXPECT_EQ(p.error.substr(0, want.size()), want) << shown;
  }
}

// The limits sit well above anything a scenario needs: these still parse as patterns.
TEST(ScenarioPatternLimits, OrdinaryPatternsStillParse) {
  const std::string cases[] = {
      "~\\d{1,6}pts",
      "~(a|b){2}\\1",
      "~[{]x{3,}",
      "~Score12345678901234567890",  // digits outside a count are just text
      "~" + std::string(1000, 'a'),
  };
  for (const std::string& pattern : cases) {
    ParsedScenario p = ParseScenario("expect text @A " + pattern + "\n", "ok.scn");
    ASSERT_TRUE(p.ok()) << pattern.substr(0, 60) << ": " << p.error;
    ASSERT_EQ(p.commands.size(), 1u);
    EXPECT_TRUE(p.commands[0].args.at(1).regex);
    EXPECT_EQ(p.commands[0].args.at(1).text, pattern.substr(1));
  }
}

}  // namespace
}  // namespace rockhaul
