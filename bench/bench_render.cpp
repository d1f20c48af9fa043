// The lit renderer's frame at 1280 x 720 against N boxes, all in view or all behind the
// camera, at both qualities: what culling spares and what each mesh in view costs; and the
// main thread's own time for a mesh out of view. Needs a GL context: run it under Xvfb, or with
// SDL_VIDEODRIVER=offscreen (Mesa renders either way).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Context {
  std::unique_ptr<rh::gl::Window> window;
  std::unique_ptr<rh::gl::Renderer> renderer;
  // A second one for the frames to compare against: a renderer keeps what it gathered from
  // the scene it drew last.
  std::unique_ptr<rh::gl::Renderer> other;
  std::string error;
};

// One window for every case: SDL opens one video subsystem a process.
Context& Gl() {
  static Context c = [] {
    Context made;
    rh::gl::Window::Options options;
    options.title = "bench_render";
    options.vsync = false;
    made.window = rh::gl::Window::Open(options, made.error);
    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (made.window) made.renderer = rh::gl::Renderer::Create(font, made.error);
    if (made.renderer) made.other = rh::gl::Renderer::Create(font, made.error);
    return made;
  }();
  return c;
}

// A camera over open ground looking down the +z axis, and `boxes` crates on a grid ahead of
// it (in view) or behind it (out of view).
void Build(rh::Engine& engine, int boxes, bool inView) {
  rh::GameObject& eye = engine.CreateObject("Camera");
  eye.transform().localPosition = {0.0f, 6.0f, 0.0f};
  eye.AddComponent<rh::Camera>().farClip = 400.0f;
  auto& ground = engine.CreateObject("Ground").AddComponent<rh::MeshRenderer>();
  ground.shape = "plane";
  ground.size = {400.0f, 1.0f, 400.0f};
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
  for (int i = 0; i < boxes; ++i) {
    rh::GameObject& o = engine.CreateObject("Crate" + std::to_string(i));
    const float x = static_cast<float>(i % side - side / 2) * 1.5f;
    const float z = 8.0f + static_cast<float>(i / side) * 1.5f;
    o.transform().localPosition = {x, 0.5f, inView ? z : -z};
    o.AddComponent<rh::MeshRenderer>().colour = {0.8f, 0.6f, 0.2f, 1.0f};
  }
}

// A case's arguments (boxes, in view, high), its label set; none, the case skipped, without a
// GL context.
struct Case {
  int boxes = 0;
  bool inView = false;
  rh::gl::Renderer::Quality quality{};
};
std::optional<Case> Begin(benchmark::State& state) {
  if (!Gl().renderer) {
    state.SkipWithError(("no GL context: " + Gl().error).c_str());
    return std::nullopt;
  }
  const bool inView = state.range(1) != 0, high = state.range(2) != 0;
  state.SetLabel(std::string(inView ? "in view" : "out of view") + (high ? ", high" : ", low"));
  return Case{static_cast<int>(state.range(0)), inView,
              high ? rh::gl::Renderer::Quality::kHigh : rh::gl::Renderer::Quality::kLow};
}

void BM_Frame(benchmark::State& state) {
  const std::optional<Case> c = Begin(state);
  if (!c) return;
  Context& gl = Gl();
  rh::Engine engine;
  Build(engine, c->boxes, c->inView);
  gl.renderer->SetQuality(c->quality);
  for (auto _ : state) {
    gl.renderer->Draw(engine, kWidth, kHeight, nullptr);
    gl.renderer->Finish();
  }
}
BENCHMARK(BM_Frame)
    ->ArgNames({"boxes", "inView", "high"})
    ->ArgsProduct({{0, 250, 1000, 4000}, {1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The main thread's time for a frame of N boxes, against the same frame without them, drawn in
// turns so that the machine's load falls on both alike: per_mesh_ns is what one box adds.
// Drawing happens on Mesa's threads, so a box out of view should cost only its culling.
void BM_MeshCost(benchmark::State& state) {
  const std::optional<Case> c = Begin(state);
  if (!c) return;
  Context& gl = Gl();
  rh::Engine empty, full;
  Build(empty, 0, c->inView);
  Build(full, c->boxes, c->inView);
  gl.renderer->SetQuality(c->quality);
  gl.other->SetQuality(c->quality);
  double without = 0.0, with = 0.0;
  auto frame = [](rh::gl::Renderer& renderer, const rh::Engine& engine, double& spent) {
    const double start = ThreadSeconds();
    renderer.Draw(engine, kWidth, kHeight, nullptr);
    spent += ThreadSeconds() - start;
    renderer.Finish();
  };
  for (auto _ : state) {
    frame(*gl.other, empty, without);
    frame(*gl.renderer, full, with);
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = with / frames * 1e6;
  state.counters["per_mesh_ns"] = (with - without) / frames / c->boxes * 1e9;
}
BENCHMARK(BM_MeshCost)
    ->ArgNames({"boxes", "inView", "high"})
    ->ArgsProduct({{100, 1000, 5000}, {1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
