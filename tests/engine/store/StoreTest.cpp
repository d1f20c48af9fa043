/*
 * Runs a Store against real SQLite files in temporary directories and checks what it reads back,
 * what it logs and what it leaves on disk. Many tests write through one store, close it and open
 * another over the same directory, so that memory cannot stand in for the file. Others build a
 * file by raw SQL or bytes, or take away the right to write, before the store opens. The fixture's
 * log capture runs through all of it: an expected fault must give its exact number of lines, and
 * Take clears them so that each stage is judged by its own.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "support/PausedChild.h"
#include "support/TempDir.h"

namespace rh {
namespace {

namespace fs = std::filesystem;

using test_support::TempDir;

// Collects log lines and keeps them out of the test output.
class LogCapture {
 public:
  LogCapture() {
    Log::SetEcho(false);
    // The sink holds `this`, so the object must stay where it is for as long as the sink is
    // registered.
    id_ = Log::AddSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() {
    // Unhooked before lines_ is destroyed, or a later log line would be written into a dead
    // vector.
    Log::RemoveSink(id_);
    Log::SetEcho(true);
  }
  // A copy would remove the same sink a second time, while the sink went on filling the first
  // object.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines so far; the next call starts afresh.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  int id_ = 0;
  std::vector<std::string> lines_;
};

bool IsError(const std::string& line) {
  // Searching backwards from position 0 can match at the very start and nowhere else, so the word
  // inside a message does not count.
  return line.rfind("error: ", 0) == 0;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file when the
  // call returns.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

fs::path DbFile(const fs::path& dir) {
  return dir / "prefs.db";
}

void RemoveDb(const fs::path& dir) {
  // The two side files must go with the main one, or SQLite could find an old log beside a new
  // database. A file that is not there is no error, and files kept aside as damaged stay.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(DbFile(dir).string() + suffix);
}

// Runs a raw SQL script on DIR/prefs.db, for building files the store did not write.
void RunSql(const fs::path& dir, const char* sql) {
  sqlite3* db = nullptr;
  // Opening creates the file when there is none. A failed ASSERT returns from this helper alone,
  // not from the test that called it.
  ASSERT_EQ(sqlite3_open(DbFile(dir).c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

using Value = std::variant<int32_t, std::string>;

// Picks the setter by the kind the variant holds, so that tables of cases can mix integers and
// strings in one list.
void Set(Store& store, const std::string& key, const Value& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) {
    store.SetInt(key, *number);
  } else {
    store.SetString(key, std::get<std::string>(value));
  }
}

class StoreTest : public ::testing::Test {
 protected:
  // Runs CHECK on the store that made the writes and again on a fresh one over the same file.
  void CheckNowAndReopened(const std::function<void(Store&)>& write,
                           const std::function<void(const Store&)>& check) {
    {
      // The inner block closes this store before the next one opens, so the second check reads
      // what reached the file.
      Store store(dir_.path());
      write(store);
      SCOPED_TRACE("same store");
      check(store);
    }
    Store reopened(dir_.path());
    SCOPED_TRACE("reopened");
    check(reopened);
    // Covers both stores: neither the writes nor the reopening may log anything.
    EXPECT_EQ(log_.Take(), std::vector<std::string>{});
  }

  TempDir dir_;
  // A test's own stores are locals and go before the fixture's members, so what they log while
  // closing still has somewhere to land.
  LogCapture log_;
};

// Covers both ends of the 32-bit range, an empty key, a key outside ASCII and one that holds SQL.
// Were that key pasted into a statement, the table could be gone.
TEST_F(StoreTest, IntegersRoundTripAndPersist) {
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"zero", 0},        {"one", 1},         {"negative", -42},
      {"min", INT32_MIN}, {"max", INT32_MAX}, {"k'); DROP TABLE prefs; --", 7},
      {"", 13},           {"grüße ⛏", 1250},
  };
  CheckNowAndReopened(
      [&](Store& store) {
        for (const auto& [key, value] : cases) store.SetInt(key, value);
      },
      [&](const Store& store) {
        for (const auto& [key, value] : cases) {
          EXPECT_EQ(store.GetInt(key), value) << key;
          EXPECT_TRUE(store.HasKey(key)) << key;
        }
        // The count shows that no two keys ran together and that no stray row was added.
        EXPECT_EQ(store.Dump().size(), cases.size());
      });
}

// The values are those that careless quoting, C-string handling or newline translation would
// change. "embedded nul" is built with an explicit length of 3, because a plain literal would end
// at the nul and test no more than "a".
TEST_F(StoreTest, StringsRoundTripAndPersist) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"plain", "Ada"},
      {"unicode", "Grüße, 鉱石 ⛏ 🚚"},
      {"quotes", R"(say "hi" and 'bye')"},
      {"backslash", R"(C:\ore\)"},
      {"sql", "x'); DROP TABLE prefs; --"},
      {"newlines", "line one\nline two\r\n"},
      {"embedded nul", std::string("a\0b", 3)},
      {"long", std::string(100000, 'q')},
  };
  CheckNowAndReopened(
      [&](Store& store) {
        for (const auto& [key, value] : cases) store.SetString(key, value);
      },
      [&](const Store& store) {
        for (const auto& [key, value] : cases) {
          EXPECT_EQ(store.GetString(key), value) << key;
          EXPECT_TRUE(store.HasKey(key)) << key;
        }
        EXPECT_EQ(store.Dump().size(), cases.size());
      });
}

// Three spellings of one word are three keys, and a fourth spelling or a trailing space finds none
// of them.
TEST_F(StoreTest, KeysAreCaseSensitiveAndAbsentKeysReadEmpty) {
  CheckNowAndReopened(
      [](Store& store) {
        store.SetInt("ore", 1);
        store.SetInt("Ore", 2);
        store.SetString("ORE", "three");
      },
      [](const Store& store) {
        EXPECT_EQ(store.GetInt("ore"), 1);
        EXPECT_EQ(store.GetInt("Ore"), 2);
        EXPECT_EQ(store.GetString("ORE"), "three");
        for (const std::string absent : {"oRe", "ore ", "", "missing"}) {
          // HasKey is what tells an absent key from a stored 0 or empty string, since the getters
          // return the same for both.
          EXPECT_FALSE(store.HasKey(absent)) << absent;
          EXPECT_EQ(store.GetInt(absent), 0) << absent;
          EXPECT_EQ(store.GetString(absent), "") << absent;
        }
      });
}

// The last write decides the kind as well as the value, and the getter of the other kind reads as
// if the key were absent. The string "7" is therefore 0 as an integer, not 7, and after 7, "seven"
// the old 7 is gone.
TEST_F(StoreTest, TypeRuleKeepsOneKindPerKey) {
  struct Case {
    const char* name;
    std::vector<Value> writes;  // all to the same key, in order
    int32_t wantInt;
    std::string wantString;
  };
  const std::vector<Case> cases = {
      {"int read as string", {7}, 7, ""},
      {"numeric string read as int", {std::string("7")}, 0, "7"},
      {"int replaced by string", {7, std::string("seven")}, 0, "seven"},
      {"string replaced by int", {std::string("seven"), 7}, 7, ""},
      {"int, string, int again", {7, std::string("seven"), 8}, 8, ""},
      {"zero is still a value", {0}, 0, ""},
      {"empty string is still a value", {5, std::string()}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one directory and one key, so each has to start without the row of the one
    // before.
    RemoveDb(dir_.path());
    CheckNowAndReopened(
        [&](Store& store) {
          for (const Value& value : c.writes) Set(store, "k", value);
        },
        [&](const Store& store) {
          EXPECT_EQ(store.GetInt("k"), c.wantInt);
          EXPECT_EQ(store.GetString("k"), c.wantString);
          EXPECT_TRUE(store.HasKey("k"));
          // One entry, however many writes: a change of kind replaces the row and does not add a
          // second.
          EXPECT_EQ(store.Dump().size(), 1u);
        });
  }
}

// Opens the store in a child process, makes one write, signals, then waits to be killed.
void WriteInChildAndKill(const fs::path& dir, const std::string& key, const Value& value) {
  // The value the lambda returns is what answer() reads, so 'w' can arrive only once Set has
  // returned.
  test_support::PausedChild child([&] {
    Store store(dir);
    Set(store, key, value);
    return 'w';
  });
  ASSERT_EQ(child.answer(), 'w') << "the child ended before its write returned";
  ASSERT_TRUE(child.Kill());
}

// One write per child, each killed and then checked along with all the writes before it. After the
// five, three keys remain: coins 99, name INT32_MIN, which has changed kind on the way, and level
// "quarry-3".
TEST_F(StoreTest, WritesSurviveSigkill) {
  const std::vector<std::pair<std::string, Value>> writes = {
      {"coins", 1250},     {"name", std::string("Ada \"the hauler\"")}, {"coins", 99},
      {"name", INT32_MIN}, {"level", std::string("quarry-3")},
  };
  std::map<std::string, Value> expected;
  for (const auto& [key, value] : writes) {
    SCOPED_TRACE(key);
    WriteInChildAndKill(dir_.path(), key, value);
    // Overwrites the earlier value of the same key, so the map holds what the file should hold
    // after this child.
    expected[key] = value;
    // Closed again at the end of each round, so the next child does not share the file with it.
    Store reopened(dir_.path());
    for (const auto& [k, v] : expected) {
      if (const auto* number = std::get_if<int32_t>(&v)) {
        EXPECT_EQ(reopened.GetInt(k), *number) << k;
      } else {
        EXPECT_EQ(reopened.GetString(k), std::get<std::string>(v)) << k;
      }
    }
    EXPECT_EQ(reopened.Dump().size(), expected.size());
  }
  EXPECT_EQ(log_.Take(), std::vector<std::string>{});
}

TEST_F(StoreTest, FlushMovesTheLogIntoTheMainFile) {
  // In WAL mode SQLite appends commits to this side file, and a checkpoint carries them over into
  // the main one.
  const fs::path wal = DbFile(dir_.path()).string() + "-wal";
  // A copy of the main file alone holds only what has been checkpointed into it.
  auto copyHasCoins = [&] {
    TempDir copy;
    fs::copy_file(DbFile(dir_.path()), DbFile(copy.path()));
    // The copy lies in a directory of its own without a log beside it, so what this store finds
    // came from the main file.
    return Store(copy.path()).HasKey("coins");
  };

  Store store(dir_.path());
  store.SetInt("coins", 1250);
  // Looked at while the store is open, because SQLite normally checkpoints and deletes the log
  // when the last connection closes.
  EXPECT_GT(fs::file_size(wal), 0u);
  EXPECT_FALSE(copyHasCoins());

  store.Flush();
  // The log is cut to nothing, not merely copied across; the next write then has to grow it again.
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_TRUE(copyHasCoins());
  EXPECT_EQ(store.GetInt("coins"), 1250);
  EXPECT_EQ(log_.Take(), std::vector<std::string>{});
}

// Three ways for a file to be useless: not a database at all, a database with pages missing, and a
// sound database whose prefs table has other columns. Each is put in place twice, to show that the
// second file kept aside does not overwrite the first.
TEST_F(StoreTest, DamagedDatabaseIsKeptAsideAndReplaced) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> damage;
  };
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const fs::path& dir) {
         // The fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& byte : bytes) byte = static_cast<char>(random());
         WriteBytes(DbFile(dir), bytes);
       }},
      {"truncated database",
       [](const fs::path& dir) {
         TempDir scratch;
         {
           // Closed by its block before the bytes are read, so that the rows are in the main file
           // and not in a log beside it.
           Store full(scratch.path());
           for (int i = 0; i < 200; ++i)
             full.SetString("key" + std::to_string(i), std::string(400, 'v'));
         }
         const std::string bytes = ReadBytes(DbFile(scratch.path()));
         // The 200 values alone hold 200 * 400 = 80,000 characters, so half the file still has its
         // header and several pages but lacks others the header counts on.
         ASSERT_GT(bytes.size(), 4096u * 4);
         WriteBytes(DbFile(dir), bytes.substr(0, bytes.size() / 2));
       }},
      {"foreign table layout",
       [](const fs::path& dir) {
         RunSql(dir,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                "INSERT INTO prefs VALUES('coins', '5');");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory for each case, so the numbers of the files kept aside begin at 1 again.
    TempDir dir;
    std::vector<std::string> damagedBytes;
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      // Removes the database but not `.damaged-1`, so in round 2 the store must choose the next
      // free number.
      RemoveDb(dir.path());
      c.damage(dir.path());
      // Read before the store opens the file, to have the bytes as they were found.
      damagedBytes.push_back(ReadBytes(DbFile(dir.path())));
      const fs::path kept = DbFile(dir.path()).string() + ".damaged-" + std::to_string(round);
      {
        Store store(dir.path());
        EXPECT_TRUE(store.Dump().empty());
        const auto lines = log_.Take();
        // One line has to tell the whole event: which file was damaged and where it is now.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(IsError(lines[0])) << lines[0];
        EXPECT_NE(lines[0].find(DbFile(dir.path()).string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(kept.string()), std::string::npos) << lines[0];
        // Shows that the replacement is a working database: the value has to be there after a
        // reopen, alone and without a new complaint.
        store.SetInt("round", round);
      }
      Store reopened(dir.path());
      EXPECT_EQ(reopened.GetInt("round"), round);
      EXPECT_EQ(reopened.Dump().size(), 1u);
      EXPECT_EQ(log_.Take(), std::vector<std::string>{});
    }
    // Each damaged file is kept as it was found.
    for (int n = 1; n <= 2; ++n) {
      const fs::path kept = DbFile(dir.path()).string() + ".damaged-" + std::to_string(n);
      // Compared inside EXPECT_TRUE so that a mismatch prints the file's name and not kilobytes of
      // binary.
      EXPECT_TRUE(ReadBytes(kept) == damagedBytes[n - 1]) << kept;
    }
  }
}

// Each case puts one odd row beside two good ones. A row whose kind and value do not fit is
// dropped, while an integer too large or too small is kept at the nearest 32-bit limit:
// 100000000000 reads as 2147483647. Either way one line names the key, and the good rows are
// untouched.
TEST_F(StoreTest, BadRowCostsOnlyItsOwnKey) {
  struct Case {
    const char* name;
    const char* row;              // VALUES of one row: key, kind, ivalue, svalue
    const char* namedKey;         // what the log line must name
    std::optional<int32_t> kept;  // the clamped value, when the row is kept
  };
  // SQLite lets these rows in: a column's type is a preference there, not a check, so 'abc' and
  // 3.5 stay text and real in an INTEGER column.
  const std::vector<Case> cases = {
      {"text in an integer", "('bad', 0, 'abc', NULL)", "bad", {}},
      {"real in an integer", "('bad', 0, 3.5, NULL)", "bad", {}},
      {"null integer", "('bad', 0, NULL, NULL)", "bad", {}},
      {"blob in an integer", "('bad', 0, x'01', NULL)", "bad", {}},
      {"integer kind, text only", "('bad', 0, NULL, 'seven')", "bad", {}},
      {"string kind, null text", "('bad', 1, 7, NULL)", "bad", {}},
      {"string kind, blob text", "('bad', 1, NULL, x'41')", "bad", {}},
      {"unknown kind", "('bad', 7, 5, NULL)", "bad", {}},
      {"negative kind", "('bad', -1, 5, NULL)", "bad", {}},
      {"text kind", "('bad', 'int', 5, NULL)", "bad", {}},
      {"blob key", "(x'626164', 0, 5, NULL)", "bad", {}},
      {"coins beyond 32 bits", "('TotalMycoins', 0, 100000000000, NULL)", "TotalMycoins",
       INT32_MAX},
      {"levels beyond 32 bits", "('TotalLevelsUnlocked', 0, 1000000000000, NULL)",
       "TotalLevelsUnlocked", INT32_MAX},
      {"far below 32 bits", "('debt', 0, -9223372036854775808, NULL)", "debt", INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The same columns as the store's own table, so the file as a whole passes and the row alone
    // is at fault.
    RunSql(dir.path(),
           (std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                        "ivalue INTEGER, svalue TEXT);"
                        "INSERT INTO prefs VALUES('coins', 0, 1250, NULL);"
                        "INSERT INTO prefs VALUES('name', 1, NULL, 'Ada');"
                        "INSERT INTO prefs VALUES") +
            c.row + ";")
               .c_str());
    {
      Store store(dir.path());
      EXPECT_EQ(store.path(), DbFile(dir.path()));
      EXPECT_EQ(store.GetInt("coins"), 1250);
      EXPECT_EQ(store.GetString("name"), "Ada");
      EXPECT_EQ(store.HasKey(c.namedKey), c.kept.has_value());
      EXPECT_EQ(store.GetInt(c.namedKey), c.kept.value_or(0));
      // The two good rows, and the third when it was clamped and not dropped.
      EXPECT_EQ(store.Dump().size(), c.kept ? 3u : 2u);
      const auto lines = log_.Take();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_TRUE(IsError(lines[0])) << lines[0];
      EXPECT_NE(lines[0].find(c.namedKey), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(DbFile(dir.path()).string()), std::string::npos) << lines[0];
      store.SetInt("coins", 1300);
    }
    // A bad row is no reason to put the whole file aside.
    EXPECT_FALSE(fs::exists(DbFile(dir.path()).string() + ".damaged-1"));
    Store reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("coins"), 1300);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
    // Drops whatever the reopening logged without judging it, so the next case starts with an
    // empty log.
    log_.Take();
  }
}

// When no file can be opened the store still works for the run, in memory. One line at the start
// tells of it, and the writes after that are silent and reach the observer as usual.
TEST_F(StoreTest, UnusableDataDirectoryFallsBackToMemory) {
  struct Case {
    const char* name;
    fs::path dataDir;
    std::function<void()> prepare;
  };
  // A regular file by the time the store opens, so no directory can be made beneath it.
  const fs::path blocker = dir_.path() / "blocker";
  const fs::path data = dir_.path() / "data";
  const std::vector<Case> cases = {
      {"directory under a regular file", blocker / "data", [&] { WriteBytes(blocker, "x"); }},
      {"prefs.db is a directory", data, [&] { fs::create_directories(DbFile(data)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run before the store is made, as the constructor is what meets the obstacle.
    c.prepare();
    Store store(c.dataDir);
    const auto lines = log_.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(IsError(lines[0])) << lines[0];
    EXPECT_NE(lines[0].find(c.dataDir.string()), std::string::npos) << lines[0];
    EXPECT_EQ(store.path(), ":memory:");

    std::vector<std::string> seen;
    store.SetWriteObserver(
        [&](const std::string& key, const std::string&) { seen.push_back(key); });
    store.SetInt("coins", 5);
    store.SetString("name", "Ada");
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_EQ(seen, (std::vector<std::string>{"coins", "name"}));
    EXPECT_EQ(log_.Take(), std::vector<std::string>{});
    // What blocked the file is not mistaken for damage.
    EXPECT_FALSE(fs::exists(DbFile(c.dataDir).string() + ".damaged-1"));
  }
}

// Lowers the file size limit so that writes fail as they would on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Both the limit and the signal's handler belong to the whole process, so the old ones are
    // saved, and the object should live no longer than the writes that are meant to fail.
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error, which is what the store has to deal with.
    savedHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Lowers the soft limit alone. With the hard limit left as it was, an ordinary user may raise
    // the soft one again in the destructor.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the handler comes back, so no write can meet the old handler
    // under the low limit.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedHandler_ = SIG_DFL;
};

// A write that fails on a healthy file stays readable in this store but is not on disk, and the
// next write that can succeed does.
TEST_F(StoreTest, FailedWriteIsLoggedAndKeptForTheRun) {
  {
    Store store(dir_.path());
    store.SetInt("before", 1);
    store.Flush();  // empties the log file, so the next write has to grow it
    std::vector<std::string> seen;
    store.SetWriteObserver(
        [&](const std::string& key, const std::string&) { seen.push_back(key); });
    std::vector<std::string> told;
    store.SetUnsavedObserver([&](const std::string& reason) { told.push_back(reason); });
    EXPECT_TRUE(told.empty());  // a writable file is nothing to tell
    {
      FileSizeLimit limit(1);
      // The log file is empty after the flush, so even this small write needs more than the one
      // byte allowed.
      store.SetInt("coins", 500);
      store.SetInt("coins", 600);  // the disk is still full: no second line
    }
    const auto lines = log_.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(IsError(lines[0])) << lines[0];
    EXPECT_NE(lines[0].find("coins"), std::string::npos) << lines[0];
    // The second value, though neither write reached the file: the store answers from what it was
    // last given.
    EXPECT_EQ(store.GetInt("coins"), 600);
    // The write observer hears nothing of a write that failed; the unsaved observer is told
    // instead, once for both.
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("coins"), std::string::npos) << told[0];

    store.SetInt("after", 2);
    // With the limit gone the store writes again by itself; nobody has to reopen it.
    EXPECT_EQ(seen, std::vector<std::string>{"after"});
    EXPECT_EQ(log_.Take(), std::vector<std::string>{});
  }
  Store reopened(dir_.path());
  EXPECT_EQ(reopened.GetInt("before"), 1);
  EXPECT_EQ(reopened.GetInt("after"), 2);
  // The failed value was kept in memory alone, and neither the later write nor closing the store
  // saved it.
  EXPECT_FALSE(reopened.HasKey("coins"));
}

TEST_F(StoreTest, BusyDatabaseIsWaitedFor) {
  RunSql(dir_.path(),
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
         "ivalue INTEGER, svalue TEXT);"
         "INSERT INTO prefs VALUES('coins', 0, 1250, NULL);");
  // Another process holds the file locked for longer than a moment, then lets go.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbFile(dir_.path()).c_str(), &other), SQLITE_OK);
  // The change to 1300 is made but not committed, and the exclusive lock keeps the store from
  // reading the file until it is.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE prefs SET ivalue = 1300;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  // The thread gives up the lock after 2.5 s and closes the connection itself, so `other` must not
  // be used below.
  std::thread holder([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  });
  {
    // The constructor runs into the lock. A store that gave up would be in memory or put the file
    // aside; one that waited finds the file and 1300, not the 1250 from before.
    Store store(dir_.path());
    // Joined before the checks, since a std::thread still joinable when destroyed ends the
    // program.
    holder.join();
    EXPECT_EQ(store.path(), DbFile(dir_.path()));
    EXPECT_EQ(store.GetInt("coins"), 1300);
    store.SetInt("coins", 1400);
  }
  // The write made after the wait also reached the file.
  EXPECT_EQ(Store(dir_.path()).GetInt("coins"), 1400);
  EXPECT_EQ(log_.Take(), std::vector<std::string>{});
}

// Makes a directory unwritable for this process: a read-only bind mount in a mount namespace of
// its own (root ignores permission bits), else the permission bits.
class ReadOnlyDir {
 public:
  // Tries the mount first and the permission bits second. When neither can work ready() stays
  // false, and the caller has to skip its test.
  explicit ReadOnlyDir(const fs::path& dir) : dir_(dir) {
    // The process stays in its new mount namespace after the guard is gone; the destructor takes
    // back the mount, not the namespace.
    if (unshare(CLONE_NEWNS) == 0 &&
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0) {
      // Set before the remount is tried, so the destructor takes the bind mount away even if
      // making it read-only fails.
      mounted_ = true;
      // A second call, because Linux does not apply the read-only flag in the call that makes the
      // bind mount.
      ready_ = mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    } else if (geteuid() != 0) {
      // The files inside keep their own bits, but no new one, such as SQLite's log, can be created
      // beside them.
      fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
      ready_ = true;
    }
  }
  ~ReadOnlyDir() {
    // Detaching works even while something still has a file open below the mount.
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    // Gives the write bit back, so the temporary directory can be emptied and removed.
    fs::permissions(dir_, fs::perms::owner_all);
  }
  ReadOnlyDir(const ReadOnlyDir&) = delete;
  ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;

  bool ready() const { return ready_; }

 private:
  fs::path dir_;
  bool mounted_ = false;
  bool ready_ = false;
};

// A file that can be read but not written is still used: its values show, and new ones lie over
// them in memory for the run. Afterwards the file must be as it was, with coins at 1250 and no
// level.
TEST_F(StoreTest, UnwritableDatabaseIsReadAndWritesAreKeptForTheRun) {
  struct Case {
    const char* name;
    // Makes the data directory unwritable for the life of the returned guard; null to skip.
    std::function<std::shared_ptr<void>(const fs::path& dir)> block;
  };
  const std::vector<Case> cases = {
      {"full disk at start", [](const fs::path&) { return std::make_shared<FileSizeLimit>(1); }},
      {"read-only directory",
       [](const fs::path& dir) -> std::shared_ptr<void> {
         auto guard = std::make_shared<ReadOnlyDir>(dir);
         return guard->ready() ? guard : nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    {
      // Filled and closed before the guard is raised, so there is something to read.
      Store first(dir.path());
      first.SetInt("coins", 1250);
      first.SetString("name", "Ada");
    }
    {
      // Made before the store and therefore destroyed after it: the store also has to close while
      // the directory is unwritable.
      auto guard = c.block(dir.path());
      if (!guard) {
        // Last in the table, so skipping loses no other case.
        GTEST_SKIP() << "running as root without the right to mount: permission bits cannot "
                        "make a directory read-only for root";
      }
      Store store(dir.path());
      EXPECT_EQ(store.GetInt("coins"), 1250);
      EXPECT_EQ(store.GetString("name"), "Ada");
      const auto lines = log_.Take();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_TRUE(IsError(lines[0])) << lines[0];
      EXPECT_NE(lines[0].find(DbFile(dir.path()).string()), std::string::npos) << lines[0];

      std::vector<std::string> told;
      store.SetUnsavedObserver([&](const std::string& reason) { told.push_back(reason); });
      // Told on registering, because the trouble arose in the constructor, before an observer
      // could be set. With a writable file, registering tells nothing.
      ASSERT_EQ(told.size(), 1u);
      EXPECT_NE(told[0].find(DbFile(dir.path()).string()), std::string::npos) << told[0];

      std::vector<std::string> seen;
      store.SetWriteObserver(
          [&](const std::string& key, const std::string&) { seen.push_back(key); });
      store.SetInt("coins", 1300);
      store.SetInt("level", 2);
      EXPECT_EQ(told.size(), 1u);
      EXPECT_EQ(store.GetInt("coins"), 1300);
      EXPECT_EQ(store.GetInt("level"), 2);
      EXPECT_EQ(store.GetString("name"), "Ada");
      // Here the write observer does see the writes, unlike a single failed write on a writable
      // file.
      EXPECT_EQ(seen, (std::vector<std::string>{"coins", "level"}));
      EXPECT_EQ(log_.Take(), std::vector<std::string>{});
    }
    // The file was neither changed nor mistaken for damage.
    EXPECT_FALSE(fs::exists(DbFile(dir.path()).string() + ".damaged-1"));
    // Opened after the guard's block, so this store may write again and has nothing to log.
    Store reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("coins"), 1250);
    EXPECT_FALSE(reopened.HasKey("level"));
    EXPECT_EQ(log_.Take(), std::vector<std::string>{});
  }
}

// A file made by another program may not be in WAL mode: it reads fine until the store tries to
// switch it over, and is then read a second time, read-only.
TEST_F(StoreTest, BadRowOfAnUnwritableFileIsNamedOnce) {
  RunSql(dir_.path(),
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
         "ivalue INTEGER, svalue TEXT);"
         "INSERT INTO prefs VALUES('coins', 0, 1250, NULL);"
         "INSERT INTO prefs VALUES('bad', 0, 'abc', NULL);");
  // Raised after the file is built and before the store opens it; destroyed after the store.
  ReadOnlyDir guard(dir_.path());
  if (!guard.ready()) {
    GTEST_SKIP() << "running as root without the right to mount: permission bits cannot make "
                    "a directory read-only for root";
  }
  Store store(dir_.path());
  EXPECT_EQ(store.GetInt("coins"), 1250);
  EXPECT_FALSE(store.HasKey("bad"));
  const auto lines = log_.Take();
  // One line for the row and one for the file: the second reading must not report the row again.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"bad\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("cannot write"), std::string::npos) << lines[1];
}

// The observer gets integers as plain digits and strings in double quotes, with a backslash before
// each quote or backslash inside: say "hi" is shown as "say \"hi\"". That keeps the string "7"
// apart from the number 7.
TEST_F(StoreTest, ObserverSeesEachWriteInShownForm) {
  struct Write {
    std::string key;
    Value value;
    std::string shown;
  };
  const std::vector<Write> writes = {
      {"coins", 1250, "1250"},
      {"debt", -40, "-40"},
      {"min", INT32_MIN, "-2147483648"},
      {"name", std::string("Ada"), R"("Ada")"},
      {"quote", std::string(R"(say "hi")"), R"("say \"hi\"")"},
      {"path", std::string(R"(C:\ore\)"), R"("C:\\ore\\")"},
      {"empty", std::string(), R"("")"},
      {"coins", std::string("many"), R"("many")"},
  };
  // Without a directory the store lives in memory and touches no file.
  Store store;
  EXPECT_EQ(store.path(), ":memory:");
  std::vector<std::pair<std::string, std::string>> seen;
  store.SetWriteObserver(
      [&](const std::string& key, const std::string& shown) { seen.emplace_back(key, shown); });
  std::vector<std::pair<std::string, std::string>> expected;
  for (const Write& w : writes) {
    Set(store, w.key, w.value);
    expected.emplace_back(w.key, w.shown);
  }
  // The order counts too, and both writes to "coins" are there: an overwrite is reported like a
  // first write.
  EXPECT_EQ(seen, expected);
}

// Sorted by byte, so the capital in "Ore" puts it before "level". "ore" is written twice and
// listed once, with its last value.
TEST_F(StoreTest, DumpListsKeysSortedInShownForm) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Ore", R"("big \"one\"")"}, {"level", "3"}, {"ore", "-7"}, {"ore2", R"("")"}};
  CheckNowAndReopened(
      [](Store& store) {
        store.SetInt("ore", 1);
        store.SetString("ore2", "");
        store.SetInt("level", 3);
        store.SetString("Ore", R"(big "one")");
        store.SetInt("ore", -7);
      },
      [&](const Store& store) { EXPECT_EQ(store.Dump(), expected); });
}

}  // namespace
}  // namespace rh
