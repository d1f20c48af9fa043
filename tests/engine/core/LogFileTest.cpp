/*
 * Writes lines through the global log while a log file is open in a temporary directory, then
 * reads the files back to check text, stamps and the move to a second file at a size limit. Where
 * the written lines are checked, the log object sits in an inner block, so it is gone before the
 * file is read. The echo to standard error is shared state: the fixture turns it off before each
 * test and on afterwards, while the echo test sets it for each case.
 */
#include "engine/core/LogFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace rh {
namespace {

namespace fs = std::filesystem;

// A file that doesn't exist gives an empty list, since the first read already fails; the rotation
// cases rely on this when no .1 file is expected.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Lines without the time stamp ("YYYY-MM-DD HH:MM:SS ").
std::vector<std::string> Texts(const fs::path& file) {
  std::vector<std::string> texts;
  // The stamp takes 20 characters, so "2026-01-01 00:00:00 one" becomes "one". Lines no longer
  // than that give an empty text, as substr throws when the start lies past the end.
  for (const std::string& line : Lines(file))
    texts.push_back(line.size() > 20 ? line.substr(20) : "");
  return texts;
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override { Log::SetEcho(true); }
  test_support::TempDir temp_;
  // Must stay below temp_: members are initialised in order of declaration, and this one reads its
  // path.
  fs::path file_ = temp_.path() / "state" / "game" / "game.log";
};

TEST_F(LogFileTest, KeepsEveryLogLineStampedWhileItLives) {
  std::string error;
  {
    auto log = LogFile::Open(file_, 1 << 20, error);
    ASSERT_TRUE(log) << error;
    Log::Write("SoundOn");
    Log::Error("scene 'Nowhere' is unknown");
    Log::Notice("audio: no sound device");
  }
  // By now the log object is destroyed, so this line must be absent from the three expected below.
  Log::Write("after the file closed");
  const std::vector<std::string> want = {"SoundOn", "error: scene 'Nowhere' is unknown",
                                         "audio: no sound device"};
  EXPECT_EQ(Texts(file_), want);
  for (const std::string& line : Lines(file_)) {
    SCOPED_TRACE(line);
    // Stops the test on a short line, because the checks below index up to position 19.
    ASSERT_GE(line.size(), 20u);
    EXPECT_EQ(line[4], '-');
    EXPECT_EQ(line[10], ' ');
    EXPECT_EQ(line[13], ':');
    EXPECT_EQ(line[19], ' ');
  }
}

// What is on disk from an earlier run, and what this one writes, against the size limit.
TEST_F(LogFileTest, MovesAFullFileAsideAndStartsANewOne) {
  struct Case {
    const char* name;
    std::vector<std::string> earlier;   // the file before this run
    std::vector<std::string> older;     // the .1 file before this run
    std::vector<std::string> writes;    // this run's lines
    std::vector<std::string> current;   // then the file holds these
    std::vector<std::string> previous;  // and the .1 file these
  };
  const std::string big(100, 'x');  // past the 64-byte limit below by itself
  const std::vector<Case> cases = {
      {"a fresh start", {}, {}, {"one"}, {"one"}, {}},
      {"a small file is appended to", {"old"}, {"oldest"}, {"one"}, {"old", "one"}, {"oldest"}},
      {"a full file moves aside at start", {big}, {"oldest"}, {"one"}, {"one"}, {big}},
      {"a file that fills up moves aside",
       {},
       {"oldest"},
       {"one", big, "two"},
       {"two"},
       {"one", big}},
  };
  const fs::path previous = file_.string() + ".1";
  // An empty list creates no file at all, which is how a case says that nothing was there before.
  auto put = [](const fs::path& file, const std::vector<std::string>& texts) {
    if (texts.empty()) return;
    std::ofstream out(file);
    for (const std::string& text : texts) out << "2026-01-01 00:00:00 " << text << "\n";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one path, so what the last case left must go first.
    fs::remove_all(file_.parent_path());
    fs::create_directories(file_.parent_path());
    put(file_, c.earlier);
    put(previous, c.older);
    std::string error;
    {
      // With stamp and newline "old" and "one" take 24 bytes each, 48 together, and stay in one
      // file. "one" and big take 24 + 121 = 145, yet big still lands beside "one": the line that
      // crosses the limit isn't split off, and only "two" starts the new file.
      auto log = LogFile::Open(file_, 64, error);
      ASSERT_TRUE(log) << error;
      for (const std::string& line : c.writes) Log::Write(line);
    }
    EXPECT_EQ(Texts(file_), c.current);
    EXPECT_EQ(Texts(previous), c.previous);
  }
}

TEST_F(LogFileTest, ANameThatCannotBeADirectoryIsRefusedWithTheReason) {
  fs::create_directories(temp_.path());
  // The unnamed stream closes at the end of this statement, so a plain file stands where Open
  // needs a directory.
  std::ofstream(temp_.path() / "plain") << "a file";
  std::string error;
  auto log = LogFile::Open(temp_.path() / "plain" / "game.log", 1 << 20, error);
  EXPECT_FALSE(log);
  EXPECT_NE(error.find((temp_.path() / "plain").string()), std::string::npos) << error;
  Log::Write("nothing to write it to");  // no sink left behind
}

// Which lines reach standard error for each echo setting; the sinks see all of them.
TEST(LogEcho, NoticesReachTheTerminalUnlessTheEchoIsOff) {
  struct Case {
    Log::Echo echo;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {Log::Echo::kNone, ""},
      {Log::Echo::kNotices, "notice\n"},
      {Log::Echo::kAll, "debug\nerror: failed\nnotice\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.echo));
    std::vector<std::string> seen;
    // The sink holds a reference to this round's vector, so it has to be removed before the round
    // ends.
    int sink = Log::AddSink([&](std::string_view line) { seen.emplace_back(line); });
    Log::SetEcho(c.echo);
    ::testing::internal::CaptureStderr();
    Log::Write("debug");
    Log::Error("failed");
    Log::Notice("notice");
    std::string shown = ::testing::internal::GetCapturedStderr();
    Log::SetEcho(false);
    Log::RemoveSink(sink);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(seen, (std::vector<std::string>{"debug", "error: failed", "notice"}));
  }
}

}  // namespace
}  // namespace rh
