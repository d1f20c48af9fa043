/*
 * Plays a plan of steps on the engine as a slow-reacting person would. Each call of Play first
 * records where the machine is, then, once the reaction time since the last step has passed,
 * offers the current step to Take, which answers true when the step is finished. Driving steers by
 * the oldest look kept in seen_, not by the present position. An unfinished step is simply offered
 * again on the next frame, so Play has to be called once per frame.
 */
#include "testing/HumanPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "platform/vehicle/VehicleInput.h"

namespace rockhaul {

namespace {

// Full lock for this many degrees off the waypoint: more than the turn needs, so a late look
// swings the machine past the line and the next look brings it back.
constexpr float kFullLockDegrees = 12.0f;

// The signed angle nearest to zero, from -180 to 180: 350 becomes -10, so the machine turns the
// short way round.
float Wrap(float degrees) {
  return std::remainder(degrees, 360.0f);
}

}  // namespace

HumanPlayer::Step HumanPlayer::DriveTo(float x, float z, float speed, float radius) {
  return {.kind = Step::Kind::kDriveTo,
          .object = {},
          .point = {x, z},
          .value = speed,
          .radius = radius};
}
// Takes a positive speed; the negated value is what tells Drive to go backwards.
HumanPlayer::Step HumanPlayer::ReverseTo(float x, float z, float speed, float radius) {
  return DriveTo(x, z, -speed, radius);
}
HumanPlayer::Step HumanPlayer::Stop() {
  return {.kind = Step::Kind::kStop, .object = {}};
}
HumanPlayer::Step HumanPlayer::Click(std::string object) {
  return {.kind = Step::Kind::kClick, .object = std::move(object)};
}
HumanPlayer::Step HumanPlayer::Slide(std::string object, float value) {
  return {.kind = Step::Kind::kSlide, .object = std::move(object), .value = value};
}
HumanPlayer::Step HumanPlayer::WaitShown(std::string object) {
  return {.kind = Step::Kind::kWaitShown, .object = std::move(object)};
}
HumanPlayer::Step HumanPlayer::WaitGone(std::string object) {
  return {.kind = Step::Kind::kWaitGone, .object = std::move(object)};
}
HumanPlayer::Step HumanPlayer::Wait(float seconds) {
  return {.kind = Step::Kind::kWait, .object = {}, .point = {}, .value = seconds};
}

HumanPlayer::Step HumanPlayer::WaitGoneBy(std::string object, float x, float halfWidth) {
  return {.kind = Step::Kind::kWaitGoneBy,
          .object = std::move(object),
          .point = {x, 0.0f},
          .value = 0.0f,
          .radius = halfWidth};
}

HumanPlayer::Step HumanPlayer::WaitNear(std::string object, float x, float z, float radius) {
  return {.kind = Step::Kind::kWaitNear,
          .object = std::move(object),
          .point = {x, z},
          .value = 0.0f,
          .radius = radius};
}

HumanPlayer::HumanPlayer(rh::Engine& engine, std::string machine, std::vector<Step> plan)
    : engine_(engine), machine_(std::move(machine)), plan_(std::move(plan)) {}

void HumanPlayer::Play() {
  // Looking comes before the early returns, so that the history keeps growing through waits and
  // pauses and is current when a drive step begins.
  const bool seesMachine = Look();
  if (done()) return Pedals(0.0f, 0.0f, 1.0f);
  if (engine_.time().unscaledTime() < readyAt_) return;  // still reacting to the last step
  const Step& step = plan_[next_];
  const bool needsMachine = step.kind == Step::Kind::kDriveTo || step.kind == Step::Kind::kStop;
  // Take reads the front of seen_ for driving, which must not be empty; a successful look has just
  // added an entry.
  if (needsMachine && !seesMachine) return;
  if (!Take(step)) return;
  ++next_;
  readyAt_ = engine_.time().unscaledTime() + kReaction;
}

// Adds this frame's look and drops those that are too old. The loop stops when the second entry is
// younger than the reaction time, which leaves at the front the newest look that is old enough. At
// 60 frames a second that is about 15 frames back; early on it is just the first look.
bool HumanPlayer::Look() {
  rh::GameObject* machine = engine_.Find(machine_);
  if (!machine) return false;
  const glm::vec3 forward = machine->transform().forward();
  const float heading = glm::degrees(std::atan2(forward.x, forward.z));
  seen_.push_back({engine_.time().unscaledTime(), machine->transform().position(), heading});
  while (seen_.size() > 2 && seen_[1].time <= engine_.time().unscaledTime() - kReaction)
    seen_.pop_front();
  return true;
}

const HumanPlayer::Seen& HumanPlayer::Delayed() const {
  return seen_.front();
}

// Metres per second over the ground between the two oldest looks, so it lags like the position
// does: 0.1 m in 1/60 s reads as 6. With fewer than three looks it reads 0.
float HumanPlayer::SpeedSeen() const {
  if (seen_.size() < 3) return 0.0f;
  const Seen& a = seen_[0];
  const Seen& b = seen_[1];
  const double dt = b.time - a.time;
  if (dt <= 0.0) return 0.0f;
  const glm::vec3 d = b.position - a.position;
  return static_cast<float>(std::hypot(d.x, d.z) / dt);
}

bool HumanPlayer::Take(const Step& step) {
  using Kind = Step::Kind;
  if (step.kind == Kind::kDriveTo) return Drive(step);
  if (step.kind == Kind::kStop) {
    Pedals(0.0f, 0.0f, 1.0f);
    return SpeedSeen() < 0.3f;
  }
  // The wait is timed from the first frame it is offered, not from the end of the step before.
  // Clearing the start time lets a later wait begin afresh.
  if (step.kind == Kind::kWait) {
    if (!waitingSince_) waitingSince_ = engine_.time().unscaledTime();
    if (engine_.time().unscaledTime() < *waitingSince_ + step.value) return false;
    waitingSince_.reset();
    return true;
  }
  rh::GameObject* object = engine_.Find(step.object);
  if (step.kind == Kind::kWaitShown) return object != nullptr;
  if (step.kind == Kind::kWaitGone) return object == nullptr;
  if (step.kind == Kind::kWaitGoneBy && object) return GoneBy(step, *object);
  // The steps below need the object itself. Returning false keeps the step current, so it is tried
  // again next frame.
  if (!object) {
    problem_ = "no shown object '" + step.object + "'";
    return false;
  }
  if (step.kind == Kind::kWaitNear) {
    const glm::vec3 p = object->transform().position();
    return glm::length(glm::vec2(p.x, p.z) - step.point) < step.radius;
  }
  if (step.kind == Kind::kClick) {
    auto* button = object->GetComponent<rh::Button>();
    if (!button) problem_ = "'" + step.object + "' has no button";
    if (button) button->Click();
    return button != nullptr;
  }
  auto* slider = object->GetComponent<rh::Slider>();
  if (!slider) problem_ = "'" + step.object + "' has no slider";
  if (slider) slider->setValue(step.value);
  return slider != nullptr;
}

// Compares this frame's distance from the road's line with the last one, so at least two looks are
// needed. With a half width of 5, a car seen at 4.9 and then at 5.1 has gone by; one at 9.5 is too
// far out to count.
bool HumanPlayer::GoneBy(const Step& step, const rh::GameObject& traffic) {
  // Only just off the road: further out it may be about to turn back and cross again.
  constexpr float kJustLeft = 4.0f;
  const float off = std::abs(traffic.transform().position().x - step.point.x);
  const bool away = trafficOffSeen_ && off > *trafficOffSeen_;
  trafficOffSeen_ = off;
  const bool gone = away && off > step.radius && off < step.radius + kJustLeft;
  if (gone) trafficOffSeen_.reset();
  return gone;
}

// Returns true within the radius without touching the pedals, which stay as they were. Otherwise
// it steers by the angle off the waypoint: from the origin with heading 0, the point (1, 10) lies
// 5.7 degrees to the side, giving about 0.48 of full lock and 94 percent of the cruising speed.
bool HumanPlayer::Drive(const Step& step) {
  const Seen& seen = Delayed();
  const glm::vec2 to = step.point - glm::vec2(seen.position.x, seen.position.z);
  if (glm::length(to) < step.radius) return true;
  // Backwards, the rear leads and the wheel turns the other way.
  const bool backwards = step.value < 0.0f;
  const float facing = backwards ? seen.heading + 180.0f : seen.heading;
  const float off = Wrap(glm::degrees(std::atan2(to.x, to.y)) - facing);
  const float steer = std::clamp(off / kFullLockDegrees, -1.0f, 1.0f) * (backwards ? -1.0f : 1.0f);
  // Slower into a turn: the further off the line, the lower the speed aimed at.
  const float aim = std::abs(step.value) * std::clamp(1.0f - std::abs(off) / 90.0f, 0.35f, 1.0f);
  const float speed = SpeedSeen();
  // Between the speed aimed at and 2 m/s above it the machine coasts, so throttle and brake are
  // not applied together.
  const float throttle = speed < aim ? (backwards ? -1.0f : 1.0f) : 0.0f;
  const float brake = speed > aim + 2.0f ? 1.0f : 0.0f;
  Pedals(throttle, steer, brake);
  return false;
}

void HumanPlayer::Pedals(float throttle, float steer, float brake) {
  vehicle::InputState s;
  s.throttle = throttle;
  s.steer = steer;
  s.brake = brake;
  vehicle::SetInput(vehicle::InputSource::kScriptDrive, s);
}

}  // namespace rockhaul
