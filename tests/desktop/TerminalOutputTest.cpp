// What a windowed run leaves on the terminal and in its log file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "WindowedRun.h"
#include "support/ScopedEnv.h"

namespace {

using namespace rockhaul_render_test;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A first run (fresh progress) logs the game's debug lines at once: the sound switched on and
// the reward panel. On the terminal they show only with --verbose; the log file keeps them
// always. Without a sound device the terminal gets one line, and never the sound library's.
TEST_F(Screenshot, TheTerminalShowsTheLogOnlyWhenAskedAndTheFileAlwaysKeepsIt) {
  // The game picks its own sound driver, as it does on a player's machine.
  rh::test::ScopedEnv driver("SDL_AUDIODRIVER", std::nullopt);
  struct Case {
    bool verbose;
    bool debugShown;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.verbose ? "--verbose" : "quiet");
    fs::remove_all(dir_ / "data");
    fs::remove_all(dir_ / "state");
    std::vector<std::string> args = {"--data-dir", (dir_ / "data").string(), "--frames", "90"};
    if (c.verbose) args.push_back("--verbose");
    int status = Run(args);
    if (status == kNoDisplay) GTEST_SKIP() << "no GL context here: " << errors_;
    ASSERT_EQ(status, 0) << errors_;

    const std::string log = Slurp(dir_ / "state" / "rockhaul" / "rockhaul.log");
    EXPECT_NE(log.find(" SoundOn\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" Reward Activate\n"), std::string::npos) << log;

    EXPECT_EQ(errors_.find("SoundOn") != std::string::npos, c.debugShown) << errors_;
    EXPECT_EQ(errors_.find("Reward Activate") != std::string::npos, c.debugShown) << errors_;
    EXPECT_EQ(errors_.find("ALSA"), std::string::npos) << errors_;
    int audioLines = 0;
    for (const std::string& line : LinesOf(errors_)) {
      if (line.rfind("audio: ", 0) == 0) {
        ++audioLines;
        EXPECT_NE(line.find("the game runs silent"), std::string::npos) << line;
      } else if (!c.verbose) {
        ADD_FAILURE() << "unexpected on the terminal: " << line;
      }
    }
    EXPECT_LE(audioLines, 1) << errors_;
  }
}

}  // namespace
