/*
 * Forwards each static call to the TweenRunner of the object's engine, adding the kind that tells
 * the runner which channel to write and where the end points come from. Nothing is kept here; ids,
 * timing and stopping live in the runner.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"

namespace rh {
namespace {

int Start(GameObject& object, TweenKind kind, TweenArgs&& args) {
  return object.engine().tweens().Add(object, kind, std::move(args));
}

}  // namespace

int Tween::MoveFrom(GameObject& object, TweenArgs args) {
  return Start(object, TweenKind::MoveFrom, std::move(args));
}
int Tween::MoveTo(GameObject& object, TweenArgs args) {
  return Start(object, TweenKind::MoveTo, std::move(args));
}
int Tween::ScaleFrom(GameObject& object, TweenArgs args) {
  return Start(object, TweenKind::ScaleFrom, std::move(args));
}
int Tween::ScaleBy(GameObject& object, TweenArgs args) {
  return Start(object, TweenKind::ScaleBy, std::move(args));
}
int Tween::RotateTo(GameObject& object, TweenArgs args) {
  return Start(object, TweenKind::RotateTo, std::move(args));
}
int Tween::RotateBy(GameObject& object, TweenArgs args) {
  return Start(object, TweenKind::RotateBy, std::move(args));
}

// Only marks the tweens; the runner drops the entries in its next Update.
void Tween::Stop(GameObject& object) {
  object.engine().tweens().Stop(object);
}

}  // namespace rh
