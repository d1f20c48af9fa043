// The parking and checkpoint flows end to end: their scenario files run by the game's binary on
// small scenes that carry the mission pieces.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../selection/SelectionTestSupport.h"

namespace rockhaul {
namespace {

// Runs the game's binary headless, once for each scenario script, and passes a test when that run
// exits with 0. The scripts are found by looking in the scenarios folder, so a new "parking-" file
// becomes a test without a change here.
const std::filesystem::path kMissions = std::filesystem::path(ROCKHAUL_TEST_DIR) / "missions";

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  // Directory order is unspecified, so the names are sorted below to give the tests a steady
  // order.
  for (const auto& entry : std::filesystem::directory_iterator(kMissions / "scenarios")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".scn" && stem.rfind("parking-", 0) == 0) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ParkingScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(ParkingScenario, Holds) {
  selection_test::BinaryRun run = selection_test::RunBinary(
      {"--headless", "--script", (kMissions / "scenarios" / (GetParam() + ".scn")).string(),
       "--scenes", (kMissions / "scenes").string()});
  EXPECT_EQ(run.status, 0) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Files, ParkingScenario, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           // Test names may hold only letters, digits and underscores, so
                           // "parking-x" becomes "parking_x".
                           std::string name = p.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace rockhaul
