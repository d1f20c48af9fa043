/*
 * Carries the game's requests and news to the browser: the canvas size and pixel ratio go through
 * Emscripten's HTML5 calls, the rest through small JavaScript functions that call methods of
 * Module.rockhaul. That object must exist before one of them runs.
 */
#include "web/Page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace rockhaul::page {

namespace {

constexpr const char* kCanvas = "#canvas";

// The page defines `Module.rockhaul` (shell.html); these only reach into it.
// clang-format off
EM_JS(void, JsProgressWritten, (), { Module.rockhaul.progressWritten(); });
// The string crosses as an address in the WebAssembly memory; UTF8ToString copies it, so the
// caller's c_str() need only last for the call.
EM_JS(void, JsShowScene, (const char* scene), {
  Module.rockhaul.showScene(UTF8ToString(scene));
});
EM_JS(void, JsShowDrawing, (float scale, int width, int height), {
  Module.rockhaul.showDrawing(scale, width, height);
});
EM_JS(void, JsFirstFrame, (), { Module.rockhaul.firstFrame(); });
EM_JS(void, JsStopped, (const char* reason), {
  Module.rockhaul.stopped(UTF8ToString(reason));
});
// clang-format on

}  // namespace

glm::ivec2 CanvasCssSize() {
  double w = 0.0, h = 0.0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  // Adding 0.5 before the cast rounds to the nearest pixel: 360.6 gives 361.
  return {static_cast<int>(w + 0.5), static_cast<int>(h + 0.5)};
}

float DevicePixelRatio() {
  return static_cast<float>(emscripten_get_device_pixel_ratio());
}

void SetCanvasPixels(glm::ivec2 pixels) {
  emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
}

void ProgressWritten() {
  JsProgressWritten();
}

void ShowScene(const std::string& scene) {
  JsShowScene(scene.c_str());
}

void ShowDrawing(float scale, glm::ivec2 pixels) {
  JsShowDrawing(scale, pixels.x, pixels.y);
}

void FirstFrame() {
  JsFirstFrame();
}

void Stopped(const std::string& reason) {
  JsStopped(reason.c_str());
}

}  // namespace rockhaul::page
