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

// The first connected game controller, read through SDL's controller layer: the left stick's
// x -1..1, the triggers 0..1, the A and B buttons. At rest when none is plugged in.
struct PadState {
  bool connected = false;
  float stickX = 0.0f;
  float leftTrigger = 0.0f, rightTrigger = 0.0f;
  bool a = false, b = false;
};

}  // namespace rh::gl
