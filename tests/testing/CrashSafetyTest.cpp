// Saved progress survives the game being killed at any moment: the real binary plays at random
// on one data directory and is killed again and again; each time the database must open, be
// intact, and hold every write the game had reported finished.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/Store.h"
#include "support/TempDir.h"

extern char** environ;

namespace rockhaul::test {
namespace {

namespace fs = std::filesystem;
using Prefs = std::map<std::string, std::string>;

constexpr int kKills = 24;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the monkey on `data` with its output going to files; returns the child's id.
pid_t StartMonkey(uint64_t seed, const fs::path& data, const fs::path& out, const fs::path& err) {
  std::vector<std::string> argv = {ROCKHAUL_BINARY, "--headless", "--monkey",
                                   "100000000",     "--seed",     std::to_string(seed),
                                   "--data-dir",    data.string()};
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, raw[0], &files, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  EXPECT_EQ(rc, 0) << "cannot start " << raw[0];
  return rc == 0 ? pid : -1;
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return "cannot open: " + why;
  }
  std::string verdict;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      verdict += (verdict.empty() ? "" : "; ") + std::string(text ? text : "");
    }
  } else {
    verdict = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return verdict;
}

Prefs Reopen(const fs::path& data) {
  rh::Store store(data);
  Prefs out;
  for (const auto& [key, shown] : store.Dump()) out[key] = shown;
  return out;
}

// Applies every complete "pref KEY = VALUE" line of a trace; a line cut off by the kill was
// never reported finished. Returns how many writes it applied.
int ApplyTrace(const std::string& trace, Prefs& prefs) {
  int applied = 0;
  size_t start = 0;
  for (size_t end; (end = trace.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = trace.substr(start, end - start);
    if (line.rfind("pref ", 0) != 0) continue;
    const size_t eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    prefs[line.substr(5, eq - 5)] = line.substr(eq + 3);
    ++applied;
  }
  return applied;
}

TEST(CrashSafety, KilledAtRandomTheStoreOpensIntactWithEveryReportedWrite) {
  test_support::TempDir temp("rockhaul-crash");
  const fs::path& dir = temp.path();
  const fs::path data = dir / "data";
  // Fixed, so that a failure recurs; the kill times still fall anywhere in a run.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayMs(20, 700);

  Prefs held;  // what the store held when last reopened
  int reported = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const fs::path out = dir / ("out-" + std::to_string(kill) + ".txt");
    const fs::path err = dir / ("err-" + std::to_string(kill) + ".txt");
    pid_t pid = StartMonkey(1000 + kill, data, out, err);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    ::kill(pid, SIGKILL);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ASSERT_TRUE(WIFSIGNALED(wstatus))
        << "the run ended by itself (status " << WEXITSTATUS(wstatus) << "):\n"
        << Slurp(err) << Slurp(out);

    if (!fs::exists(data / "prefs.db")) {
      // Killed before the store was even created: nothing can have been reported.
      EXPECT_EQ(ApplyTrace(Slurp(out), held), 0);
      continue;
    }
    EXPECT_EQ(IntegrityCheck(data / "prefs.db"), "ok");
    Prefs expected = held;
    reported += ApplyTrace(Slurp(out), expected);
    held = Reopen(data);
    for (const auto& entry : fs::directory_iterator(data))
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
          << "the store moved " << entry.path() << " aside";

    // The kill may fall between a commit and its report line: that one last write may show
    // in the store without being in the trace. Any other difference is a lost write.
    std::vector<std::string> differing;
    for (const auto& [key, value] : expected) {
      auto it = held.find(key);
      if (it == held.end() || it->second != value)
        differing.push_back(key + ": reported " + value + ", stored " +
                            (it == held.end() ? std::string("nothing") : it->second));
    }
    for (const auto& [key, value] : held)
      if (!expected.count(key)) differing.push_back(key + ": unreported " + value);
    EXPECT_LE(differing.size(), 1u) << [&] {
      std::string all;
      for (const std::string& d : differing) all += "\n  " + d;
      return all;
    }();
  }
  // Not a vacuous pass: the runs did write, and were killed amid their writing.
  EXPECT_GT(reported, kKills);
}

}  // namespace
}  // namespace rockhaul::test
