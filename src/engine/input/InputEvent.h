#pragma once
#include <cstdint>
#include <string_view>
#include <variant>

namespace rh {

// The engine's own key codes. A front end turns its platform's keys into these, so that what
// a key means can be written down without naming a platform.
// clang-format off
enum class Key : uint8_t {
  kUnknown,
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
  kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  k0, k1, k2, k3, k4, k5, k6, k7, k8, k9,
  kLeft, kRight, kUp, kDown,
  kSpace, kEnter, kEscape, kTab, kBackspace,
};

// A game controller laid out like the common twin-stick pad: face buttons by position
// (A bottom, B right, X left, Y top).
enum class PadButton : uint8_t {
  kA, kB, kX, kY,
  kBack, kGuide, kStart,
  kLeftStick, kRightStick, kLeftShoulder, kRightShoulder,
  kDpadUp, kDpadDown, kDpadLeft, kDpadRight,
  kCount,
};
// Sticks -1..1 (right and down positive), triggers 0..1.
enum class PadAxis : uint8_t {
  kLeftX, kLeftY, kRightX, kRightY,
  kLeftTrigger, kRightTrigger,
  kCount,
};
// clang-format on

// A key going down or up; `repeat` marks the downs the keyboard repeats while a key is held.
struct KeyEvent {
  Key key = Key::kUnknown;
  bool down = false;
  bool repeat = false;
  bool operator==(const KeyEvent&) const = default;
};
struct PadButtonEvent {
  PadButton button = PadButton::kA;
  bool down = false;
  bool operator==(const PadButtonEvent&) const = default;
};
// An axis of the pad moved to `value`.
struct PadAxisEvent {
  PadAxis axis = PadAxis::kLeftX;
  float value = 0.0f;
  bool operator==(const PadAxisEvent&) const = default;
};
using InputEvent = std::variant<KeyEvent, PadButtonEvent, PadAxisEvent>;

// One finger on a touch screen. `device` and `finger` together name the finger from its down
// to its up (or cancel); x and y are its place in the window, 0..1 from the top left.
enum class TouchPhase : uint8_t { kDown, kMove, kUp, kCancel };
struct TouchEvent {
  TouchPhase phase = TouchPhase::kDown;
  int64_t device = 0;
  int64_t finger = 0;
  float x = 0.0f, y = 0.0f;
  bool operator==(const TouchEvent&) const = default;
};

// A key or a pad button going down, as the player presses it (not a key's repeats).
bool IsPress(const InputEvent& event);

// A key by its name on the keyboard ("Left", "W", "Space", "Enter", "Escape", ...), in any case;
// kUnknown for a name that is none of ours.
Key KeyFromName(std::string_view name);

}  // namespace rh
