#pragma once

namespace rh::gl {

// The keys the game reads, held or pressed since the last frame: arrows or WASD drive,
// Space is the hand brake, H the horn, Esc pauses.
struct KeyState {
  bool left = false, right = false, forward = false, back = false;
  bool handBrake = false, horn = false;
  bool escapePressed = false;  // edge, cleared every frame

  void EndFrame() { escapePressed = false; }
};

}  // namespace rh::gl
