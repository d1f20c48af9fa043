// The drilling level end to end: its scenario files run by the game's binary on a small scene
// with the drill, three stones, the stone bar and the target counter.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../selection/SelectionTestSupport.h"

namespace rockhaul {
namespace {

const std::filesystem::path kMissions = std::filesystem::path(ROCKHAUL_TEST_DIR) / "missions";

std::vector<std::string> DrillingScenarios() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kMissions / "scenarios")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".scn" && stem.starts_with("drilling-")) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class DrillingScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(DrillingScenario, Holds) {
  selection_test::BinaryRun run = selection_test::RunBinary(
      {"--headless", "--script", (kMissions / "scenarios" / (GetParam() + ".scn")).string(),
       "--scenes", (kMissions / "scenes").string()});
  EXPECT_EQ(run.status, 0) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Files, DrillingScenario, ::testing::ValuesIn(DrillingScenarios()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace rockhaul
