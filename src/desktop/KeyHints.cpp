/*
 * Watches a driven level once a frame and puts up a key plate for the first drawn control whose
 * hint is not yet on record. While plate_ holds a plate, Frame only counts it down; otherwise it
 * times the driving and then searches the draw list against kHintRows. The record outlasts the
 * plate, so a control gets one hint only.
 */
#include "desktop/KeyHints.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiLayout.h"
#include "platform/vehicle/TouchControl.h"

namespace rockhaul {

namespace {

// A control, how to know it on the screen (a driving control's action, or a button's name),
// and what its plate says.
struct HintRow {
  // The key under which the record keeps the hint; renaming one makes its hint show again.
  std::string_view control;
  std::string_view actions[2];
  // When set, the object's name decides and the actions are not looked at.
  std::string_view button;
  std::string_view text;
};
constexpr HintRow kHintRows[] = {
    {"gas", {"accelerate", "gas"}, {}, "W / UP  GAS"},
    {"brake", {"brake", "brakePedal"}, {}, "S / DOWN  BRAKE"},
    {"steer", {"left", "wheel"}, {}, "A D / LEFT RIGHT  STEER"},
    {"handbrake", {}, "HandBrakeButton", "SPACE  HAND BRAKE"},
    {"horn", {}, "HornButton", "H  HORN"},
    {"drill", {}, "DrillButton", "E  DRILL"},
    {"pause", {}, "PauseButton", "ESC  PAUSE"},
};

constexpr glm::vec2 kPlateSize{440.0f, 70.0f};
constexpr float kGap = 20.0f;
constexpr glm::vec4 kPlateColour{0.08f, 0.07f, 0.06f, 0.85f};
constexpr glm::vec4 kTextColour{0.96f, 0.62f, 0.10f, 1.0f};

bool Matches(const HintRow& row, const rh::GameObject& object) {
  if (!row.button.empty()) return object.name() == row.button;
  auto* control = object.GetComponent<vehicle::TouchControl>();
  return control && std::find(std::begin(row.actions), std::end(row.actions), control->action) !=
                        std::end(row.actions);
}

// A level is being driven: its pause button is in the top-most layer (no panel over it).
bool Driving(const rh::Engine& engine) {
  for (const rh::LayerButton& b : rh::TopLayerButtons(engine))
    if (b.button->gameObject().name() == "PauseButton") return true;
  return false;
}

// The plate's place: above the control, or below it where there is no room above (the pause
// button at the top), kept on the canvas.
glm::vec2 PlateAt(const rh::UiEntry& e) {
  const glm::vec2 centre = glm::vec2(e.toCanvas[3]);
  const auto* image = e.object->GetComponent<rh::Image>();
  // The length of the matrix's second column is the vertical scale: an image 200 high at scale 0.5
  // counts as 100. Without an image the control counts as a point.
  const float height = image ? image->size.y * glm::length(glm::vec2(e.toCanvas[1])) : 0.0f;
  // From centre to centre: a control 200 high gives 100 + 20 + 35 = 155.
  const float offset = height / 2.0f + kGap + kPlateSize.y / 2.0f;
  // The limits for the plate's centre, half a plate in from the edges, so that all of it stays on
  // the canvas.
  const glm::vec2 half = rh::Canvas::kReferenceSize / 2.0f - kPlateSize / 2.0f;
  const float y = centre.y + offset <= half.y ? centre.y + offset : centre.y - offset;
  return glm::clamp(glm::vec2(centre.x, y), -half, half);
}

void AddPlate(rh::GameObject& canvas, const HintRow& row, glm::vec2 at,
              rh::Ref<rh::GameObject>& out) {
  rh::GameObject& plate = canvas.CreateChild(std::string(KeyHints::kPlateName));
  plate.transform().localPosition = {at, 0.0f};
  auto& image = plate.AddComponent<rh::Image>();
  image.size = kPlateSize;
  image.colour = kPlateColour;
  auto& text = plate.CreateChild("Label").AddComponent<rh::Text>();
  text.text = std::string(row.text);
  text.fontSize = 36.0f;
  text.colour = kTextColour;
  out = &plate;
}

}  // namespace

void KeyHints::TouchUsed() {
  touch_ = true;
}

void KeyHints::Frame(rh::Engine& engine, double seconds) {
  if (rh::GameObject* plate = plate_.get()) {
    left_ -= seconds;
    // A touch takes the plate down before its time is up.
    if (left_ > 0.0 && !touch_) return;
    engine.Destroy(*plate);
    plate_ = nullptr;
    return;
  }
  // Any frame without driving starts the count again, so the settling time has to be unbroken. It
  // stands still while a plate is up.
  driven_ = Driving(engine) ? driven_ + seconds : 0.0;
  if (touch_ || driven_ < kSettleSeconds) return;
  for (const rh::UiEntry& e : rh::UiDrawList(engine)) {
    for (const HintRow& row : kHintRows) {
      if (record_.HintShown(row.control) || !Matches(row, *e.object)) continue;
      // The plate hangs from the canvas, not the control, because PlateAt works in canvas units. A
      // control with no canvas above it is passed over and stays unmarked.
      rh::GameObject* canvas = e.object;
      while (canvas && !canvas->GetComponent<rh::Canvas>()) canvas = canvas->parent();
      if (!canvas) continue;
      AddPlate(*canvas, row, PlateAt(e), plate_);
      left_ = kSeconds;
      // Marked as the plate goes up, so a hint cut short still counts as shown.
      record_.MarkHintShown(row.control);
      return;
    }
  }
}

}  // namespace rockhaul
