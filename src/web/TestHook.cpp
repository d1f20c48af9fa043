// Probes the page offers to whoever drives it (the browser test): where a button or slider is
// on the screen, where a canvas point is, where an object stands (the answers go to
// window.rockhaulState.probe), what saved progress holds, and a level started straight away
// (for timing the heavy ones, which are locked at first).
#include "web/TestHook.h"

#include <emscripten.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "shell/Loading.h"
#include "shell/PrefKeys.h"
#include "web/Page.h"

namespace rockhaul {

namespace {

rh::Engine*& Probed() {
  static rh::Engine* engine = nullptr;
  return engine;
}

// clang-format off
EM_JS(void, JsAnswer, (const char* json), {
  window.rockhaulState.probe = JSON.parse(UTF8ToString(json));
});
// clang-format on

// A path or a name at its end: "ArmButton" finds ".../BlastUI/ArmButton".
bool Names(const rh::GameObject& o, const std::string& name) {
  const std::string path = o.path();
  return o.name() == name || (path.size() > name.size() &&
                              path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                              path[path.size() - name.size() - 1] == '/');
}

glm::vec2 CanvasToCss(glm::vec2 at) {
  const glm::ivec2 css = rockhaul::page::CanvasCssSize();
  const rh::Letterbox box = rh::Letterbox::Fit(css.x, css.y);
  return {box.x + (at.x + 960.0f) * box.scale, box.y + (540.0f - at.y) * box.scale};
}

std::string Pair(glm::vec2 v) {
  return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "]";
}

}  // namespace

void SetProbedEngine(rh::Engine* engine) {
  Probed() = engine;
}

}  // namespace rockhaul

extern "C" {

// The centre of the shown, enabled button or slider named `name`, in CSS pixels of the canvas,
// when a tap there would press it; null when there is none. A slider's answer also holds the
// CSS pixels from its centre to either end of its track.
EMSCRIPTEN_KEEPALIVE void rockhaul_where(const char* name) {
  using namespace rockhaul;
  const rh::Engine* engine = Probed();
  std::string answer = "null";
  if (engine) {
    rh::ForEachUiObject(*engine, [&](rh::GameObject& o, const glm::mat4& toCanvas) {
      if (!Names(o, name)) return;
      auto* button = o.GetComponent<rh::Button>();
      auto* slider = o.GetComponent<rh::Slider>();
      rh::Component* widget = button ? static_cast<rh::Component*>(button) : slider;
      if (!widget || !widget->isActiveAndEnabled()) return;
      const glm::vec2 c = glm::vec2(toCanvas * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
      // Only a widget a tap there would press: not one still popping in from nothing, nor one
      // under another.
      const rh::UiHit hit = rh::HitTest(*engine, c);
      if (button ? hit.button != button : hit.slider != slider) return;
      answer = Pair(CanvasToCss(c));
      if (slider) {
        const glm::vec2 end = glm::vec2(toCanvas * glm::vec4(slider->size.x / 2, 0, 0, 1));
        const float half = CanvasToCss(end).x - CanvasToCss(c).x;
        answer = "[" + answer.substr(1, answer.size() - 2) + "," + std::to_string(half) + "]";
      }
    });
  }
  JsAnswer(answer.c_str());
}

// A canvas point (units of the 1920 x 1080 canvas, origin in the centre, y up) in CSS pixels.
EMSCRIPTEN_KEEPALIVE void rockhaul_css_of(float x, float y) {
  rockhaul::JsAnswer(rockhaul::Pair(rockhaul::CanvasToCss({x, y})).c_str());
}

// Where the active object named `name` stands: [x, y, z, heading in degrees about y]; null when
// there is none.
EMSCRIPTEN_KEEPALIVE void rockhaul_pose(const char* name) {
  using namespace rockhaul;
  std::string answer = "null";
  if (rh::Engine* engine = Probed()) {
    engine->ForEachObject([&](rh::GameObject& o) {
      if (answer != "null" || !o.activeInHierarchy() || !Names(o, name)) return;
      const glm::vec3 p = o.transform().position();
      const glm::vec3 ahead = o.transform().rotation() * glm::vec3(0, 0, 1);
      const float heading = glm::degrees(std::atan2(ahead.x, ahead.z));
      answer = "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
               "," + std::to_string(heading) + "]";
    });
  }
  JsAnswer(answer.c_str());
}

// The saved integer under `key`; 0 when absent, as the game reads it.
EMSCRIPTEN_KEEPALIVE int rockhaul_pref_int(const char* key) {
  rh::Engine* engine = rockhaul::Probed();
  return engine ? engine->prefs().GetInt(key) : 0;
}

// Starts level `level` as the level strip would, whether or not it is unlocked.
EMSCRIPTEN_KEEPALIVE void rockhaul_play(int level) {
  if (rh::Engine* engine = rockhaul::Probed()) {
    engine->prefs().SetInt(rockhaul::keys::kCurrentLevel, level);
    rockhaul::Loading::Relay(*engine, "GameScene");
  }
}
}
