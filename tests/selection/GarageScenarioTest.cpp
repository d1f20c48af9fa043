// The truck shop across a restart: CTest runs restart/first.scn then restart/second.scn on one
// data directory; here, the second run on its own must fail, so that its passing there shows
// the purchase was carried over rather than never checked.
#include <filesystem>
#include <string>
#include <vector>

#include "SelectionTestSupport.h"

namespace rockhaul::selection_test {
namespace {

TEST(GarageRestart, TheSecondRunFailsWithoutWhatTheFirstStored) {
  TempDir fresh("rockhaul-sel");
  BinaryRun alone =
      RunBinary({"--headless", "--script", (kDir / "restart" / "second.scn").string(), "--scenes",
                 (kDir / "scenes").string(), "--data-dir", fresh.path().string()});
  EXPECT_EQ(alone.status, 1) << alone.out;
  EXPECT_NE(alone.out.find("TotalCarsUnlocked"), std::string::npos) << alone.out;
}

}  // namespace
}  // namespace rockhaul::selection_test
