#pragma once
#include <compare>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/ui/UiPointer.h"

namespace rh {

class Engine;
struct TouchEvent;

// Which pointer an event belongs to: the mouse, or one finger of one touch device.
struct PointerId {
  bool mouse = true;
  int64_t device = 0;
  int64_t finger = 0;

  static PointerId Mouse() { return {}; }
  static PointerId Finger(int64_t finger, int64_t device = 0) { return {false, device, finger}; }
  auto operator<=>(const PointerId&) const = default;
};

// Every pointer over the UI at once, each with its own position, pressed button and dragged
// slider, so that a finger holding one control keeps it while another finger uses the rest.
// The mouse is always in the table; a finger is in it from its down until its up or cancel.
class UiPointers {
 public:
  explicit UiPointers(Engine& engine);

  UiPointer& mouse() { return pointers_.at(PointerId::Mouse()); }
  const UiPointer& mouse() const { return pointers_.at(PointerId::Mouse()); }
  // The pointer with that id; null for a finger that is not down.
  const UiPointer* Find(PointerId id) const;

  void Press(PointerId id, glm::vec2 canvasPoint);
  void Move(PointerId id, glm::vec2 canvasPoint);
  // Clicks the pointer's button when it is let go over it, as the mouse does.
  void Release(PointerId id, glm::vec2 canvasPoint);
  // Lets go without a click (the system took the touch away, or a card covers the game).
  void Cancel(PointerId id);
  // Every finger at once (the window lost the touches, so their ups may never come).
  void CancelFingers();
  // The mouse's press too.
  void CancelAll();
  // A finger event at a canvas point (the front end maps the event's position).
  void Apply(const TouchEvent& e, glm::vec2 canvasPoint);

  // True while any pointer holds the button down / drags the slider.
  bool Holds(const Button* button) const;
  bool Drags(const Slider* slider) const;
  std::vector<const Button*> HeldButtons() const;
  std::vector<const Slider*> DraggedSliders() const;
  // Buttons drawn held: pressed by a pointer that is still over them.
  bool ShowsPressed(const Button* button) const;
  size_t fingersDown() const { return pointers_.size() - 1; }

 private:
  Engine& engine_;
  std::map<PointerId, UiPointer> pointers_;
};

}  // namespace rh
