// The lit renderer's frame at 1280 x 720 against N boxes, all in view or all behind the
// camera, at both qualities: what culling spares and what each mesh in view costs. Needs a GL
// context: run it under Xvfb, or with SDL_VIDEODRIVER=offscreen (Mesa renders either way).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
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
    if (made.window)
      made.renderer = rh::gl::Renderer::Create(
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", made.error);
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

void BM_Frame(benchmark::State& state) {
  Context& gl = Gl();
  if (!gl.renderer) {
    state.SkipWithError(("no GL context: " + gl.error).c_str());
    return;
  }
  const int boxes = static_cast<int>(state.range(0));
  const bool inView = state.range(1) != 0;
  const bool high = state.range(2) != 0;
  rh::Engine engine;
  Build(engine, boxes, inView);
  gl.renderer->SetQuality(high ? rh::gl::Renderer::Quality::kHigh
                               : rh::gl::Renderer::Quality::kLow);
  for (auto _ : state) {
    gl.renderer->Draw(engine, kWidth, kHeight, nullptr);
    gl.renderer->Finish();
  }
  state.SetLabel(std::string(inView ? "in view" : "out of view") + (high ? ", high" : ", low"));
}
BENCHMARK(BM_Frame)
    ->ArgNames({"boxes", "inView", "high"})
    ->ArgsProduct({{0, 250, 1000, 4000}, {1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
