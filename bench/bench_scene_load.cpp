// Building a generated scene file: 2,000 objects with a few components each and references
// between them. Target: under 20 ms a build.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonReader.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/Registry.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class BenchMesh : public rh::Component {
 public:
  static constexpr std::string_view kName = "BenchMesh";
  std::string shape;
  glm::vec3 size{1.0f};
  glm::vec4 colour{1.0f};
  static void Describe(rh::ClassBuilder<BenchMesh>& c) {
    c.field("shape", &BenchMesh::shape)
        .field("size", &BenchMesh::size)
        .field("colour", &BenchMesh::colour);
  }
};

class BenchMover : public rh::Component {
 public:
  static constexpr std::string_view kName = "BenchMover";
  float speed = 0.0f;
  int lane = 0;
  bool loop = false;
  rh::Ref<rh::GameObject> target;
  std::vector<rh::Ref<rh::GameObject>> path;
  static void Describe(rh::ClassBuilder<BenchMover>& c) {
    c.field("speed", &BenchMover::speed)
        .field("lane", &BenchMover::lane)
        .field("loop", &BenchMover::loop)
        .field("target", &BenchMover::target)
        .field("path", &BenchMover::path);
  }
};

class BenchButton : public rh::Component {
 public:
  static constexpr std::string_view kName = "BenchButton";
  std::string label;
  std::vector<rh::Handler> onClick;
  void Press() {}
  static void Describe(rh::ClassBuilder<BenchButton>& c) {
    c.field("label", &BenchButton::label)
        .field("onClick", &BenchButton::onClick)
        .method("Press", &BenchButton::Press);
  }
};

constexpr int kGroups = 200;
constexpr int kPerGroup = 10;  // a root and 9 children: 2,000 objects

std::string Id(int group, int member) {
  return "o" + std::to_string(group) + "_" + std::to_string(member);
}

json Member(int group, int member) {
  int next = (group + 1) % kGroups;
  json mover = {
      {"type", "BenchMover"},       {"speed", 1.5 + member},
      {"lane", member % 3},         {"loop", member % 2 == 0},
      {"target", Id(next, member)}, {"path", {Id(group, 0), Id(next, 0), Id(next, kPerGroup - 1)}}};
  json mesh = {
      {"type", "BenchMesh"}, {"shape", "box"}, {"size", {1, 2, 3}}, {"colour", {0.2, 0.4, 0.6, 1}}};
  json button = {
      {"type", "BenchButton"},
      {"label", "Go"},
      {"onClick",
       json::array(
           {json{{"object", Id(group, 0)}, {"component", "BenchButton"}, {"method", "Press"}}})}};
  return {{"id", Id(group, member)},
          {"name", "Object" + std::to_string(member)},
          {"tag", member == 0 ? "Group" : "Untagged"},
          {"active", member != 5},
          {"position", {group, member, 0.5}},
          {"rotation", {0, member * 10, 0}},
          {"scale", {1, 1, 1}},
          {"components", {mesh, mover, button}}};
}

std::string GeneratedScene() {
  json objects = json::array();
  for (int g = 0; g < kGroups; ++g) {
    json root = Member(g, 0);
    root["children"] = json::array();
    for (int m = 1; m < kPerGroup; ++m) root["children"].push_back(Member(g, m));
    objects.push_back(std::move(root));
  }
  return json{{"objects", objects}}.dump(2);
}

struct Fixture {
  Fixture() {
    rh::Registry::Get().Add<BenchMesh>();
    rh::Registry::Get().Add<BenchMover>();
    rh::Registry::Get().Add<BenchButton>();
    dir = fs::temp_directory_path() / ("rh_bench_scene_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    file = dir / "Generated.json";
    std::ofstream(file) << GeneratedScene();
  }
  ~Fixture() { fs::remove_all(dir); }
  fs::path dir;
  fs::path file;
};

void BM_BuildSceneFile(benchmark::State& state) {
  static Fixture fixture;
  rh::Engine engine;
  rh::SceneFiles files{fixture.dir, fixture.dir};
  for (auto _ : state) {
    auto scene = std::make_unique<rh::Scene>(engine, "Generated");
    std::string error;
    if (!files.Build(fixture.file, *scene, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    scene.reset();  // tearing down is not part of loading
    state.ResumeTiming();
  }
  state.counters["objects"] = kGroups * kPerGroup;
  state.counters["bytes"] = static_cast<double>(fs::file_size(fixture.file));
}
BENCHMARK(BM_BuildSceneFile)->Unit(benchmark::kMillisecond);

// The reading alone, as a build reads, against nlohmann's own parser on the same text.
void BM_ReadSceneJson(benchmark::State& state) {
  static const std::string text = GeneratedScene();
  for (auto _ : state) {
    rh::JsonDocument doc;
    rh::JsonError error;
    if (!rh::ReadJson(text, doc, error)) {
      state.SkipWithError(error.Message().c_str());
      break;
    }
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadSceneJson)->Unit(benchmark::kMillisecond);

void BM_NlohmannParseSceneJson(benchmark::State& state) {
  static const std::string text = GeneratedScene();
  for (auto _ : state) {
    json doc = json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParseSceneJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
