// Building a generated scene file: 2,000 objects with a few components each and references
// between them. Target: under 20 ms a build. Also the game's own scenes, with their prefabs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonReader.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/Registry.h"
#include "game/GameRegistry.h"

namespace {

namespace fs = std::filesystem;

// Writes a synthetic scene as JSON text, saves it to a temporary folder and times building a scene
// from that file; further cases time the game's own scene files and the parsing of the same text
// alone. The three component types give the loader strings, vectors, numbers, flags, object
// references and call handlers to fill. Their registered field and method names must match the
// keys and names that Member writes, and they must be in the registry before a build, which
// Fixture sees to.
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
  // References appear in the file as object ids; Member points most of them into the next group,
  // which comes later in the file for all but the last group.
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
  // Empty on purpose of the handlers: onClick entries name it, so it has to be registered as a
  // method, but no benchmark here calls it.
  void Press() {}
  static void Describe(rh::ClassBuilder<BenchButton>& c) {
    c.field("label", &BenchButton::label)
        .field("onClick", &BenchButton::onClick)
        .method("Press", &BenchButton::Press);
  }
};

constexpr int kGroups = 200;
constexpr int kPerGroup = 10;  // a root and 9 children: 2,000 objects

// Group 3, member 7 gives "o3_7". Objects' own ids and the references to them both come from here,
// so they agree.
std::string Id(int group, int member) {
  return "o" + std::to_string(group) + "_" + std::to_string(member);
}

// JSON laid out one value a line with two-space indents; keys go in as given (sorted, as a
// reader keeps them).
class Writer {
 public:
  Writer& Open(char bracket) {
    Next();
    text += bracket;
    // Remembers the matching bracket, so that Close needs no argument; each Open needs its own
    // Close.
    closers_.push_back(bracket == '{' ? '}' : ']');
    empty_.push_back(true);
    return *this;
  }
  Writer& Close() {
    bool empty = empty_.back();
    // The level is popped before Line, so the closing bracket is indented to its parent's depth. A
    // container with no entries closes on the same line, as [].
    empty_.pop_back();
    if (!empty) Line();
    text += closers_.back();
    closers_.pop_back();
    return *this;
  }
  Writer& Key(std::string_view key) {
    Next();
    Quote(key);
    text += ": ";
    // Tells Next that the coming value belongs on this line, with no comma before it.
    afterKey_ = true;
    return *this;
  }
  Writer& String(std::string_view s) {
    Next();
    Quote(s);
    return *this;
  }
  Writer& Number(double v) {
    Next();
    char buf[32];
    // to_chars writes the shortest digits that read back as the same double and no terminating
    // null, hence the append by pointer range. 1.5 gives "1.5" and 1 gives "1".
    text.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return *this;
  }
  Writer& Bool(bool v) {
    Next();
    text += v ? "true" : "false";
    return *this;
  }
  Writer& Numbers(std::initializer_list<double> vs) {
    Open('[');
    for (double v : vs) Number(v);
    return Close();
  }
  Writer& Strings(std::initializer_list<std::string> vs) {
    Open('[');
    for (const std::string& v : vs) String(v);
    return Close();
  }

  std::string text;

 private:
  // Runs before each key, value and opening bracket to place the separator. A value after a key
  // needs none, and neither does the outermost bracket, where no level is open. Otherwise a comma
  // goes before all but the first entry, then a new line: Numbers({1, 2}) puts "[", "1,", "2" and
  // "]" on four lines.
  void Next() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (empty_.empty()) return;
    if (!empty_.back()) text += ',';
    empty_.back() = false;
    Line();
  }
  void Line() {
    text += '\n';
    text.append(2 * empty_.size(), ' ');
  }
  // Copies the text without escaping, so callers must pass strings free of quotes, backslashes and
  // control characters.
  void Quote(std::string_view s) {
    text += '"';
    text += s;
    text += '"';
  }
  std::vector<char> closers_;
  std::vector<bool> empty_;
  bool afterKey_ = false;
};

// Member 0 is the group's root and writes the other nine inside its children; those have a nonzero
// member, so the recursion stops one level down. Keys must be written in alphabetical order, as
// Writer does not sort them.
void Member(Writer& w, int group, int member) {
  // Wraps, so group 199 refers to group 0 and each id named below exists in the file.
  const int next = (group + 1) % kGroups;
  // One object in each group is inactive, 200 in all.
  w.Open('{').Key("active").Bool(member != 5);
  if (member == 0) {
    w.Key("children").Open('[');
    for (int m = 1; m < kPerGroup; ++m) Member(w, group, m);
    w.Close();
  }
  w.Key("components").Open('[');
  w.Open('{').Key("colour").Numbers({0.2, 0.4, 0.6, 1}).Key("shape").String("box");
  w.Key("size").Numbers({1, 2, 3}).Key("type").String("BenchMesh").Close();
  w.Open('{').Key("lane").Number(member % 3).Key("loop").Bool(member % 2 == 0);
  // For group 3 this is "o3_0", "o4_0" and "o4_9".
  w.Key("path").Strings({Id(group, 0), Id(next, 0), Id(next, kPerGroup - 1)});
  w.Key("speed").Number(1.5 + member).Key("target").String(Id(next, member));
  w.Key("type").String("BenchMover").Close();
  w.Open('{').Key("label").String("Go").Key("onClick").Open('[').Open('{');
  w.Key("component").String("BenchButton").Key("method").String("Press");
  // The two closes end the handler and the onClick list; the button component is still open for
  // its type.
  w.Key("object").String(Id(group, 0)).Close().Close();
  w.Key("type").String("BenchButton").Close();
  w.Close();
  w.Key("id").String(Id(group, member)).Key("name").String("Object" + std::to_string(member));
  w.Key("position").Numbers({static_cast<double>(group), static_cast<double>(member), 0.5});
  w.Key("rotation").Numbers({0, member * 10.0, 0}).Key("scale").Numbers({1, 1, 1});
  w.Key("tag").String(member == 0 ? "Group" : "Untagged").Close();
}

std::string GeneratedScene() {
  Writer w;
  w.Open('{').Key("objects").Open('[');
  for (int g = 0; g < kGroups; ++g) Member(w, g, 0);
  w.Close().Close();
  return w.text;
}

struct Fixture {
  Fixture() {
    rh::Registry::Get().Add<BenchMesh>();
    rh::Registry::Get().Add<BenchMover>();
    rh::Registry::Get().Add<BenchButton>();
    // The process id keeps runs at the same time from sharing a folder, which the destructor
    // deletes whole.
    dir = fs::temp_directory_path() / ("rh_bench_scene_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    file = dir / "Generated.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a build reads it.
    std::ofstream(file) << GeneratedScene();
  }
  ~Fixture() { fs::remove_all(dir); }
  fs::path dir;
  fs::path file;
};

void BM_BuildSceneFile(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the file is written once and removed at exit.
  static Fixture fixture;
  rh::Engine engine;
  // The generated objects place no prefabs, so one folder serves as both the scene and the prefab
  // folder.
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

// Every scene of the game once, each reading the prefabs it places (all twenty levels').
void BM_BuildGameScenes(benchmark::State& state) {
  rockhaul::RegisterAllComponents();
  const fs::path assets = ROCKHAUL_ASSET_DIR;
  std::vector<fs::path> scenes;
  for (const auto& entry : fs::directory_iterator(assets / "scenes"))
    if (entry.path().extension() == ".json") scenes.push_back(entry.path());
  // Directory order is unspecified; sorting makes each run build the scenes in the same order.
  std::sort(scenes.begin(), scenes.end());
  rh::Engine engine;
  rh::SceneFiles files{assets / "scenes", assets / "prefabs"};
  for (auto _ : state) {
    for (const fs::path& file : scenes) {
      auto scene = std::make_unique<rh::Scene>(engine, file.stem().string());
      std::string error;
      if (!files.Build(file, *scene, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      // Paused per scene, so that one iteration's time is the sum of the builds without their
      // teardowns.
      state.PauseTiming();
      scene.reset();
      state.ResumeTiming();
    }
  }
  state.counters["scenes"] = static_cast<double>(scenes.size());
}
BENCHMARK(BM_BuildGameScenes)->Unit(benchmark::kMillisecond);

// The reading alone, as a build reads.
void BM_ReadSceneJson(benchmark::State& state) {
  static const std::string text = GeneratedScene();
  for (auto _ : state) {
    // Declared inside the loop, so freeing the document is part of the time here, unlike the
    // scenes above.
    rh::JsonDocument doc;
    rh::JsonError error;
    if (!rh::ReadJson(text, doc, error)) {
      state.SkipWithError(error.Message().c_str());
      break;
    }
    // Nothing else uses the document; this keeps the compiler from dropping the work.
    benchmark::DoNotOptimize(doc);
  }
  // Total bytes over all iterations, from which the library reports a rate.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadSceneJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
