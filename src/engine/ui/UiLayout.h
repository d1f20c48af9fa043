#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace rh {
class Button;
class Canvas;
class Engine;
class GameObject;
class Slider;

// Where the 1920 x 1080 canvas lands in a window: the largest rectangle of its aspect that
// fits, centred (bars on the other sides).
struct Letterbox {
  int x = 0, y = 0, width = 0, height = 0;  // window pixels, y down from the top
  float scale = 1.0f;                       // window pixels per canvas unit

  static Letterbox Fit(int windowWidth, int windowHeight);
  // A window pixel position (y down) as canvas units (origin centre, y up).
  glm::vec2 ToCanvas(glm::vec2 windowPoint) const;
  // The middle of the canvas, in window pixels.
  glm::vec2 centre() const;
};

// A point in window units as canvas units, through the letterbox of the drawing surface: window
// units differ from pixels on high-density screens.
glm::vec2 WindowToCanvas(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize);
// A finger's place (0..1 across and down the window) as canvas units: the same share of the
// drawing surface, whatever units the window counts in.
glm::vec2 TouchToCanvas(glm::vec2 place, glm::ivec2 drawableSize);

// A shown UI object in drawing order, with the layer it is in: 0 for the screen, then one more
// for each open modal panel (see Image::modal), the top-most last.
struct UiEntry {
  GameObject* object = nullptr;
  glm::mat4 toCanvas{1.0f};
  int layer = 0;
};

// The drawing order: every shown object below each shown, enabled canvas, canvases in sort
// order (ties in scene order), objects depth first in hierarchy order, so later objects are on
// top; each open modal panel and its children then follow in turn, above the rest. Objects
// under a covering modal panel are left out, as they are not drawn. `toCanvas` maps the object's
// local space to canvas units.
std::vector<UiEntry> UiDrawList(const Engine& engine);
// The same from the shown objects that carry a Canvas, in scene order, for a caller that keeps
// them between frames; those whose Canvas is switched off are left out.
std::vector<UiEntry> UiDrawList(std::vector<GameObject*> canvases);

// Calls `fn` for each entry of the drawing order.
void ForEachUiObject(const Engine& engine,
                     const std::function<void(GameObject& object, const glm::mat4& toCanvas)>& fn);

// The modal panel an object opens as, or 0 when it is none.
int ModalKind(const GameObject& object);

// True when a canvas point falls inside a rectangle of `size` centred on the object's
// local origin.
bool Contains(const glm::mat4& toCanvas, glm::vec2 size, glm::vec2 canvasPoint);

// The topmost shown, enabled button or slider under a canvas point; only one of the two is
// set. A click goes to the last one drawn; nothing under the top-most open modal panel is hit.
struct UiHit {
  Button* button = nullptr;
  Slider* slider = nullptr;
  glm::mat4 toCanvas{1.0f};
};
UiHit HitTest(const Engine& engine, glm::vec2 canvasPoint);

// The slider value at a canvas point, from the horizontal position along its track.
float SliderValueAt(const Slider& slider, const glm::mat4& toCanvas, glm::vec2 canvasPoint);

}  // namespace rh
