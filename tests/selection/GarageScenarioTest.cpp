// The truck shop end to end: its scenario files run by the game's binary on a small scene that
// carries the shop, and a purchase carried over to a second run on the same data directory.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SelectionTestSupport.h"

namespace rockhaul::selection_test {
namespace {

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kDir / "scenarios"))
    if (entry.path().extension() == ".scn") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

BinaryRun RunScript(const std::filesystem::path& script,
                    const std::filesystem::path& dataDir = {}) {
  std::vector<std::string> args = {"--headless", "--script", script.string(), "--scenes",
                                   (kDir / "scenes").string()};
  if (!dataDir.empty()) args.insert(args.end(), {"--data-dir", dataDir.string()});
  return RunBinary(args);
}

class GarageScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(GarageScenario, Holds) {
  BinaryRun run = RunScript(kDir / "scenarios" / (GetParam() + ".scn"));
  EXPECT_EQ(run.status, 0) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Files, GarageScenario, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(GarageRestart, PurchasesOutliveTheProgramTheTruckChoiceDoesNot) {
  TempDir data;
  ASSERT_FALSE(data.path().empty());
  BinaryRun first = RunScript(kDir / "restart" / "first.scn", data.path());
  ASSERT_EQ(first.status, 0) << first.out;
  BinaryRun second = RunScript(kDir / "restart" / "second.scn", data.path());
  EXPECT_EQ(second.status, 0) << second.out;

  // The second run holds only because of what the first one stored.
  TempDir fresh;
  BinaryRun alone = RunScript(kDir / "restart" / "second.scn", fresh.path());
  EXPECT_EQ(alone.status, 1) << alone.out;
  EXPECT_NE(alone.out.find("TotalCarsUnlocked"), std::string::npos) << alone.out;
}

}  // namespace
}  // namespace rockhaul::selection_test
