// The game's models: every name the scene files draw is there, and each of its poses builds
// into one mesh small enough to bake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/render/ModelLibrary.h"
#include "game/MachineModels.h"

namespace rockhaul {
namespace {

namespace fs = std::filesystem;

void CollectModels(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    if (j.value("type", "") == "MeshRenderer" && j.contains("model"))
      out.insert(j["model"].get<std::string>());
    // The parts of a backdrop name theirs too.
    if (j.value("type", "") == "Scenery")
      for (const auto& part : j.value("parts", nlohmann::json::array()))
        if (part.contains("model")) out.insert(part["model"].get<std::string>());
    for (const auto& [key, value] : j.items()) CollectModels(value, out);
  } else if (j.is_array()) {
    for (const auto& value : j) CollectModels(value, out);
  }
}

TEST(MachineModels, EveryModelTheScenesNameIsRegisteredAndBuilds) {
  RegisterMachineModels();
  std::set<std::string> named;
  for (const char* dir : {"scenes", "prefabs"})
    for (const auto& entry : fs::directory_iterator(fs::path(ROCKHAUL_ASSET_DIR) / dir))
      if (entry.path().extension() == ".json")
        CollectModels(nlohmann::json::parse(std::ifstream(entry.path())), named);
  ASSERT_GE(named.size(), 30u) << "the machines, cars and people are drawn as models";
  for (const char* backdrop : {"truck-cab", "dump-bed", "excavator-house", "traffic-cone"})
    EXPECT_TRUE(named.count(backdrop)) << backdrop << ": the menu's backdrop is read too";
  const rh::ModelLibrary& library = rh::ModelLibrary::Get();
  for (const std::string& name : named) {
    ASSERT_TRUE(library.Has(name)) << name;
    for (float phase : {0.0f, 0.25f, 0.5f}) {
      std::optional<rh::MeshData> mesh = library.Build(library.Key(name, phase));
      ASSERT_TRUE(mesh) << name;
      EXPECT_GT(mesh->indices.size(), 36u) << name << ": more than a box";
      // Beyond this the occlusion bake skips its corner search, and the model looks flat.
      EXPECT_LE(mesh->vertices.size(), 3000u) << name;
    }
  }
}

}  // namespace
}  // namespace rockhaul
