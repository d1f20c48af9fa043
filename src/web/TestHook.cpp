// Probes the page offers to whoever drives it (the browser test): where a button is on the
// screen (the answer goes to window.rockhaulState.probe), what saved progress holds, and a
// level started straight away (for timing the heavy ones, which are locked at first).
#include "web/TestHook.h"

#include <emscripten.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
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

}  // namespace

void SetProbedEngine(rh::Engine* engine) {
  Probed() = engine;
}

}  // namespace rockhaul

extern "C" {

// The centre of the shown, enabled button named `name`, in CSS pixels of the canvas, when a tap
// there would press it; null when there is none.
EMSCRIPTEN_KEEPALIVE void rockhaul_where(const char* name) {
  using namespace rockhaul;
  const rh::Engine* engine = Probed();
  std::string answer = "null";
  if (engine) {
    const glm::ivec2 css = page::CanvasCssSize();
    const rh::Letterbox box = rh::Letterbox::Fit(css.x, css.y);
    rh::ForEachUiObject(*engine, [&](rh::GameObject& o, const glm::mat4& toCanvas) {
      auto* button = o.GetComponent<rh::Button>();
      if (!button || !button->isActiveAndEnabled() || !Names(o, name)) return;
      const glm::vec4 c = toCanvas * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
      // Only a button a tap there would press: not one still popping in from nothing, nor one
      // under another.
      if (rh::HitTest(*engine, glm::vec2(c)).button != button) return;
      const float x = box.x + (c.x + 960.0f) * box.scale;
      const float y = box.y + (540.0f - c.y) * box.scale;
      answer = "[" + std::to_string(x) + "," + std::to_string(y) + "]";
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
