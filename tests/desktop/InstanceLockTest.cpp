/*
 * Holds a data directory to one holder at a time, first between lock objects in one process, then
 * against a killed child process, then through the real binary. A refused Acquire leaves its
 * object usable, so the tests try again with the same one.
 */
#include "desktop/InstanceLock.h"

#include <gtest/gtest.h>

#include "WindowedRun.h"
#include "support/PausedChild.h"
#include "support/TempDir.h"

namespace rockhaul {
namespace {

using Result = InstanceLock::Result;

TEST(InstanceLockTest, OneHolderPerDirectoryUntilItEnds) {
  test_support::TempDir dir;
  const auto data = dir.path() / "data";
  {
    InstanceLock first;
    ASSERT_EQ(first.Acquire(data), Result::kHeld);
    InstanceLock second;
    EXPECT_EQ(second.Acquire(data), Result::kTaken);
    test_support::TempDir other;
    EXPECT_EQ(second.Acquire(other.path()), Result::kHeld);
  }
  // The block's end destroyed both locks, which is what frees the directory here.
  InstanceLock after;
  EXPECT_EQ(after.Acquire(data), Result::kHeld);
}

TEST(InstanceLockTest, KilledHolderLeavesNoStaleLock) {
  test_support::TempDir dir;
  InstanceLock lock;  // taken in the child only
  test_support::PausedChild child(
      [&] { return lock.Acquire(dir.path()) == Result::kHeld ? 'y' : 'n'; });
  ASSERT_EQ(child.answer(), 'y');
  InstanceLock meanwhile;
  EXPECT_EQ(meanwhile.Acquire(dir.path()), Result::kTaken);
  ASSERT_TRUE(child.Kill());
  // The file outlives its holder, so its presence alone must not count as taken.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / InstanceLock::kFileName));
  EXPECT_EQ(meanwhile.Acquire(dir.path()), Result::kHeld);
}

}  // namespace
}  // namespace rockhaul

namespace {

using namespace rockhaul_render_test;

// A second desktop run on a data directory in use says so and stops before opening a window.
TEST_F(Screenshot, SecondRunOnOneDataDirectoryRefusesToStart) {
  const auto data = dir_ / "data";
  rockhaul::InstanceLock running;
  ASSERT_EQ(running.Acquire(data), rockhaul::InstanceLock::Result::kHeld);
  // Needs no skip for a missing display, since the refusal comes before any window opens.
  EXPECT_EQ(Run({"--data-dir", data.string(), "--frames", "2"}), 4);
  EXPECT_NE(errors_.find("another Rockhaul is running on " + data.string()), std::string::npos)
      << errors_;
  EXPECT_FALSE(std::filesystem::exists(data / "prefs.db"));
}

}  // namespace
