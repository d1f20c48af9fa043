#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Compat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace rh {
namespace {

enum class Channel { Position, Scale, Rotation };

Channel ChannelOf(TweenKind kind) {
  switch (kind) {
    case TweenKind::MoveFrom:
    case TweenKind::MoveTo:
      return Channel::Position;
    case TweenKind::ScaleFrom:
    case TweenKind::ScaleBy:
      return Channel::Scale;
    case TweenKind::RotateTo:
    case TweenKind::RotateBy:
      return Channel::Rotation;
  }
  return Channel::Position;
}

bool Named(uint8_t axes, int i) {
  return (axes >> i) & 1u;
}

// The end value is set exactly rather than computed, so a tween never ends a rounding off it.
float Lerp(float a, float b, float f) {
  return f == 1.0f ? b : a + (b - a) * f;
}

float Wrap180(float degrees) {
  return degrees - 360.0f * std::round(degrees / 360.0f);
}

glm::vec3 ReadPosition(const Transform& t, bool local) {
  return local ? t.localPosition : t.position();
}

void WritePosition(Transform& t, bool local, uint8_t axes, const glm::vec3& v) {
  const Transform* parent = t.parent();
  if (local || !parent) {
    for (int i = 0; i < 3; ++i)
      if (Named(axes, i)) t.localPosition[i] = v[i];
    return;
  }
  // Move by the world-space difference on the named axes only, so the other world axes keep
  // whatever the rest of the game gives them.
  glm::mat4 m = parent->worldMatrix();
  glm::vec3 world = glm::vec3(m * glm::vec4(t.localPosition, 1.0f));
  glm::vec3 shift(0.0f);
  for (int i = 0; i < 3; ++i)
    if (Named(axes, i)) shift[i] = v[i] - world[i];
  glm::mat3 basis(m);
  if (std::abs(glm::determinant(basis)) < 1e-12f) return;  // a parent scaled to nothing
  t.localPosition += glm::inverse(basis) * shift;
}

glm::vec3 ReadScale(const Transform& t, bool local) {
  return local ? t.localScale : t.lossyScale();
}

void WriteScale(Transform& t, bool local, uint8_t axes, const glm::vec3& v) {
  const Transform* parent = t.parent();
  glm::vec3 outer = local || !parent ? glm::vec3(1.0f) : parent->lossyScale();
  for (int i = 0; i < 3; ++i)
    if (Named(axes, i) && outer[i] != 0.0f) t.localScale[i] = v[i] / outer[i];
}

glm::quat CurrentRotation(const Transform& t, bool local) {
  return local ? t.localRotation : t.rotation();
}

// Seconds as the decimal they were written as. 0.6f widened is 0.60000002: twenty runs of it
// would drift 5e-7 s from the summed frame times, past Time::kEpsilon, and miss an end point.
double Seconds(float value) {
  if (!(value > 0.0f)) return 0.0;
  char text[32];
  auto written = ToChars(text, text + sizeof text, value);
  double seconds = value;
  FromChars(text, written.ptr, seconds);
  return seconds;
}

EaseType ResolveEase(const std::string& name, const GameObject& object) {
  if (auto type = FindEase(name)) return *type;
  Log::Write("tween on '" + object.path() + "': unknown easing '" + name + "', easing linearly");
  return EaseType::Linear;
}

// Where a tween that waits for its delay takes its start (and for the relative kinds, its end).
void Begin(TweenKind kind, const Transform& t, bool local, glm::vec3& from, glm::vec3& to) {
  switch (kind) {
    case TweenKind::MoveFrom:
    case TweenKind::ScaleFrom:
      return;  // both ends were fixed at the request
    case TweenKind::MoveTo:
      from = ReadPosition(t, local);
      return;
    case TweenKind::ScaleBy:
      from = ReadScale(t, local);
      to *= from;
      return;
    case TweenKind::RotateTo: {
      // The start moves by whole turns so the way is the short one; the end stays as given.
      glm::vec3 now = Transform::ToEuler(CurrentRotation(t, local));
      for (int i = 0; i < 3; ++i) from[i] = to[i] - Wrap180(to[i] - now[i]);
      return;
    }
    case TweenKind::RotateBy:
      from = Transform::ToEuler(CurrentRotation(t, local));
      to += from;
      return;
  }
}

// The eased fraction at `run` seconds into the tween; sets `done` when a single run is over.
float Progress(EaseType ease, LoopType loop, double duration, double run, bool& done) {
  if (loop == LoopType::None) {
    if (run + Time::kEpsilon >= duration) {
      done = true;
      return 1.0f;
    }
    return Ease(ease, static_cast<float>(run / duration));
  }
  // Within kEpsilon of a turn counts as the turn, so summed frame times land on the end points.
  double legs = std::floor((run + Time::kEpsilon) / duration);
  double rest = run - legs * duration;
  float t = rest < Time::kEpsilon ? 0.0f : static_cast<float>(rest / duration);
  bool back = loop == LoopType::PingPong && std::fmod(legs, 2.0) == 1.0;
  return Ease(ease, back ? 1.0f - t : t);
}

}  // namespace

int TweenRunner::Add(GameObject& object, TweenKind kind, TweenArgs args) {
  Active a;
  a.target = &object;
  a.id = nextId_++;
  a.kind = kind;
  a.local = args.isLocal;
  a.axes = static_cast<uint8_t>((args.x ? 1 : 0) | (args.y ? 2 : 0) | (args.z ? 4 : 0));
  a.delay = Seconds(args.delay);
  a.duration = Seconds(args.time);
  a.loop = args.loopType;
  if (a.loop != LoopType::None && a.duration <= 0.0) {
    Log::Write("tween on '" + object.path() + "': a looping tween needs a time above 0, run once");
    a.loop = LoopType::None;
  }
  a.ease = ResolveEase(args.easeType, object);
  a.onComplete = std::move(args.onComplete);

  glm::vec3 given(args.x.value_or(0.0f), args.y.value_or(0.0f), args.z.value_or(0.0f));
  a.to = given;
  Transform& t = object.transform();
  if (kind == TweenKind::MoveFrom) {
    a.from = given;
    a.to = ReadPosition(t, a.local);
    WritePosition(t, a.local, a.axes, given);
  } else if (kind == TweenKind::ScaleFrom) {
    a.from = given;
    a.to = ReadScale(t, a.local);
    WriteScale(t, a.local, a.axes, given);
  }

  // Requested during a frame whose tween phase has yet to run: that frame's delta is time
  // before the request, so it must not count.
  a.clock = std::min(0.0, clock_ - object.engine().time().time());
  int id = a.id;
  (updating_ ? incoming_ : active_).push_back(std::move(a));
  return id;
}

void TweenRunner::StopWhere(const std::function<bool(const Active&)>& match) {
  for (auto* list : {&active_, &incoming_})
    for (Active& a : *list)
      if (match(a)) a.stopped = true;
}

void TweenRunner::Stop(int id) {
  StopWhere([id](const Active& a) { return a.id == id; });
}

void TweenRunner::Stop(GameObject& object) {
  StopWhere([&object](const Active& a) { return a.target.get() == &object; });
}

void TweenRunner::Finish(int id) {
  for (auto* list : {&active_, &incoming_}) {
    for (Active& a : *list) {
      if (a.id != id || !Live(a) || a.loop != LoopType::None) continue;
      // Stepped past its delay and its run, as if that much time had gone by.
      Step(a, a.delay + a.duration - a.clock + 1.0);
      return;
    }
  }
}

bool TweenRunner::IsRunning(int id) const {
  auto match = [id](const Active& a) { return a.id == id && Live(a); };
  return std::any_of(active_.begin(), active_.end(), match) ||
         std::any_of(incoming_.begin(), incoming_.end(), match);
}

size_t TweenRunner::count() const {
  return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), Live) +
                             std::count_if(incoming_.begin(), incoming_.end(), Live));
}

void TweenRunner::Update(double scaledDelta) {
  clock_ += scaledDelta;
  updating_ = true;
  // Compacts in place, keeping request order: later tweens on the same axis win.
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    if (!Step(active_[i], scaledDelta)) continue;
    if (kept != i) active_[kept] = std::move(active_[i]);
    ++kept;
  }
  active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(kept), active_.end());
  updating_ = false;
  for (Active& a : incoming_) active_.push_back(std::move(a));
  incoming_.clear();
}

bool TweenRunner::Step(Active& a, double scaledDelta) {
  if (a.stopped) return false;
  GameObject* object = a.target.get();
  if (!object) return false;  // its object is gone
  Transform& t = object->transform();
  a.clock += scaledDelta;
  if (!a.started) {
    if (a.clock + Time::kEpsilon < a.delay) return true;
    Begin(a.kind, t, a.local, a.from, a.to);
    a.started = true;
  }

  bool done = false;
  Apply(a, t, Progress(a.ease, a.loop, a.duration, a.clock - a.delay, done));
  if (!done) return true;

  a.stopped = true;
  if (a.onComplete) {
    auto callback = std::move(a.onComplete);
    callback();
  }
  return false;
}

void TweenRunner::Apply(Active& a, Transform& t, float f) {
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) v[i] = Lerp(a.from[i], a.to[i], f);
  switch (ChannelOf(a.kind)) {
    case Channel::Position:
      WritePosition(t, a.local, a.axes, v);
      return;
    case Channel::Scale:
      WriteScale(t, a.local, a.axes, v);
      return;
    case Channel::Rotation:
      WriteRotation(a, t, v);
      return;
  }
}

void TweenRunner::WriteRotation(Active& a, Transform& t, const glm::vec3& v) {
  // Euler angles read back from a rotation may come out on another branch (x past 90 flips y
  // and z), so the angles this tween wrote are reused while nothing else has turned the object.
  bool untouched = a.wroteRotation && CurrentRotation(t, a.local) == a.wrote;
  glm::vec3 e = untouched ? a.euler : Transform::ToEuler(CurrentRotation(t, a.local));
  for (int i = 0; i < 3; ++i)
    if (Named(a.axes, i)) e[i] = v[i];
  glm::quat q = Transform::FromEuler(e);
  if (a.local) {
    t.localRotation = q;
  } else {
    t.setRotation(q);
  }
  a.euler = e;
  a.wrote = CurrentRotation(t, a.local);
  a.wroteRotation = true;
}

}  // namespace rh
