// The mission flows end to end (blasting, bombs, diamonds, arms, drilling, parking,
// checkpoints): every scenario file of tests/missions/scenarios run by the game's binary on the
// small scenes beside them that carry each mission.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../selection/SelectionTestSupport.h"

namespace rockhaul {
namespace {

const std::filesystem::path kMissions = std::filesystem::path(ROCKHAUL_TEST_DIR) / "missions";

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kMissions / "scenarios")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".scn") names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class MissionScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(MissionScenario, Holds) {
  const std::filesystem::path script = kMissions / "scenarios" / (GetParam() + ".scn");
  selection_test::BinaryRun run = selection_test::RunBinary(
      {"--headless", "--script", script.string(), "--scenes", (kMissions / "scenes").string()});
  EXPECT_EQ(run.status, 0) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Files, MissionScenario, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace rockhaul
