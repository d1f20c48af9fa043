#pragma once
#include <functional>
#include <optional>
#include <string>

namespace rh {

class GameObject;

// None runs once; Loop restarts from the start; PingPong runs there and back without end.
enum class LoopType { None, Loop, PingPong };

// What a tween changes, and where its end points come from.
enum class TweenKind { MoveFrom, MoveTo, ScaleFrom, ScaleBy, RotateTo, RotateBy };

// Named arguments of a tween, meant for designated initializers ({.y = -2000, .time = 0.7f}).
// Only the axes given are changed; the others are left to whatever else moves the object.
// Every member has an initializer so that leaving one out draws no warning.
struct TweenArgs {
  std::optional<float> x{}, y{}, z{};
  float time = 1.0f;  // scaled seconds for one run (one way, for ping-pong)
  float delay = 0.0f;
  bool isLocal = false;  // local (parent's) space instead of world space
  std::string easeType = "easeOutExpo";
  LoopType loopType = LoopType::None;
  std::function<void()> onComplete{};  // once, after the end value is set; never for loops
};

// Tweens of an object's position, scale and rotation, run by its engine's TweenRunner in
// scaled time. A tween keeps running while its object is switched off and ends with the
// object. Each call returns the tween's id for TweenRunner::Stop and IsRunning.
class Tween {
 public:
  // Sets the named position axes to the values now, then eases them back to where they were.
  static int MoveFrom(GameObject& object, TweenArgs args);
  // Eases the named position axes from where they are when it starts (after the delay).
  static int MoveTo(GameObject& object, TweenArgs args);
  // Sets the named scale axes to the values now, then eases them back to where they were.
  static int ScaleFrom(GameObject& object, TweenArgs args);
  // Eases the named scale axes to their values at the start times the given factors.
  static int ScaleBy(GameObject& object, TweenArgs args);
  // Eases the named Euler angles (degrees) to the values, each the short way round.
  static int RotateTo(GameObject& object, TweenArgs args);
  // Eases the named Euler angles (degrees) on by the values from where they are at the start.
  static int RotateBy(GameObject& object, TweenArgs args);
  // Stops every tween of the object where it stands, without completion callbacks.
  static void Stop(GameObject& object);
};

}  // namespace rh
