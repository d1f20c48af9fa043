/*
 * Makes one temporary folder with regular files, a symlink, a directory and a FIFO, then reads
 * them through a table of limits and expected results.
 */
#include "engine/core/FileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace rh {
namespace {

namespace fs = std::filesystem;

TEST(ReadRegularFile, ReadsRegularFilesUpToTheLimitAndRefusesEverythingElse) {
  test_support::TempDir temp("rh-fileread");
  const fs::path dir = temp.path();
  std::ofstream(dir / "ten.txt") << "0123456789";
  std::ofstream(dir / "empty.txt");
  fs::create_directory(dir / "folder.json");
  // Nobody ever writes to this pipe, so a reader that opened it in the ordinary blocking way would
  // hang the test.
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  fs::create_symlink(dir / "ten.txt", dir / "link.txt");
  std::ofstream(dir / "big.bin");
  fs::resize_file(dir / "big.bin", (1 << 20) + 1);  // sparse: takes no room

  struct Case {
    const char* name;
    // The limit is inclusive: the ten bytes of ten.txt pass at 10 and fail at 9.
    uint64_t limit;
    bool ok;
    const char* result;  // the text read, or the error
  };
  const Case cases[] = {
      {"ten.txt", 10, true, "0123456789"},
      {"link.txt", 10, true, "0123456789"},
      {"empty.txt", 10, true, ""},
      {"ten.txt", 9, false, "larger than 9 bytes"},
      {"big.bin", 1 << 20, false, "larger than 1 MB"},
      // A directory used to read as a file of 2^63 bytes; a FIFO blocked until a writer came.
      {"folder.json", 1 << 20, false, "not a regular file"},
      {"pipe.json", 1 << 20, false, "not a regular file"},
      {"absent.json", 1 << 20, false, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand so that reading the empty file has to clear the old text, not merely leave
    // it.
    std::string text = "stale", error;
    bool ok = ReadRegularFile(dir / c.name, c.limit, text, error);
    EXPECT_EQ(ok, c.ok) << error;
    EXPECT_EQ(ok ? text : error, c.result);
  }
}

}  // namespace
}  // namespace rh
