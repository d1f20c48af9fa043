/*
 * Keeps one pointer for the mouse and one for each finger that is down, and hands every event to
 * the pointer it belongs to. Press adds a finger's entry, Release and the cancels remove it, and
 * the mouse's entry stays. The queries scan this table to tell which controls are held or dragged.
 */
#include "engine/ui/UiPointers.h"

#include "engine/input/InputEvent.h"

namespace rh {

UiPointers::UiPointers(Engine& engine) : engine_(engine) {
  // mouse() looks this entry up with at(), which throws when it is missing, and fingersDown()
  // takes it off the count.
  pointers_.try_emplace(PointerId::Mouse(), engine_);
}

const UiPointer* UiPointers::Find(PointerId id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void UiPointers::Press(PointerId id, glm::vec2 canvasPoint) {
  // A down for a finger already down means its up was lost: its old hold goes first.
  if (!id.mouse) Cancel(id);
  pointers_.try_emplace(id, engine_).first->second.Press(canvasPoint);
}

void UiPointers::Move(PointerId id, glm::vec2 canvasPoint) {
  // A finger that is not down has nothing to move (its down went to something else).
  if (auto it = pointers_.find(id); it != pointers_.end()) it->second.Move(canvasPoint);
}

void UiPointers::Release(PointerId id, glm::vec2 canvasPoint) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  it->second.Release(canvasPoint);
  // The entry can go at once: a queued click holds its own Ref to the button, not this pointer.
  if (!id.mouse) pointers_.erase(it);
}

void UiPointers::Cancel(PointerId id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  it->second.Cancel();
  if (!id.mouse) pointers_.erase(it);
}

void UiPointers::CancelFingers() {
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (it->first.mouse) {
      ++it;
      continue;
    }
    it->second.Cancel();
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    it = pointers_.erase(it);
  }
}

void UiPointers::CancelAll() {
  mouse().Cancel();
  CancelFingers();
}

void UiPointers::Apply(const TouchEvent& e, glm::vec2 canvasPoint) {
  // The device is part of the id, so equal finger numbers on two touch devices stay two pointers.
  PointerId id = PointerId::Finger(e.finger, e.device);
  switch (e.phase) {
    case TouchPhase::kDown:
      Press(id, canvasPoint);
      break;
    case TouchPhase::kMove:
      Move(id, canvasPoint);
      break;
    case TouchPhase::kUp:
      Release(id, canvasPoint);
      break;
    case TouchPhase::kCancel:
      Cancel(id);
      break;
  }
}

bool UiPointers::Holds(const Button* button) const {
  if (!button) return false;
  for (const auto& [id, p] : pointers_)
    if (p.pressed() == button) return true;
  return false;
}

bool UiPointers::Drags(const Slider* slider) const {
  if (!slider) return false;
  for (const auto& [id, p] : pointers_)
    if (p.dragging() == slider) return true;
  return false;
}

std::vector<const Button*> UiPointers::HeldButtons() const {
  std::vector<const Button*> out;
  // A button held by two fingers is listed twice.
  for (const auto& [id, p] : pointers_)
    if (p.pressed()) out.push_back(p.pressed());
  return out;
}

std::vector<const Slider*> UiPointers::DraggedSliders() const {
  std::vector<const Slider*> out;
  for (const auto& [id, p] : pointers_)
    if (p.dragging()) out.push_back(p.dragging());
  return out;
}

bool UiPointers::ShowsPressed(const Button* button) const {
  if (!button) return false;
  for (const auto& [id, p] : pointers_)
    if (p.pressed() == button && p.Hovered() == button) return true;
  return false;
}

}  // namespace rh
