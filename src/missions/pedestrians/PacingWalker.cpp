#include "missions/pedestrians/PacingWalker.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace rockhaul {

void PacingWalker::Start() {
  startTime = engine().time().time();
  journeyLength = glm::distance(pointA->transform().position(), pointB->transform().position());
}

void PacingWalker::Update() {
  const double now = engine().time().time();
  const float fraction = static_cast<float>(now - startTime) * speed / journeyLength;
  // The points are read every frame, so moving one bends the walk at once.
  const glm::vec3 a = pointA->transform().position();
  const glm::vec3 b = pointB->transform().position();
  const glm::vec3 from = reverseMove ? b : a;
  const glm::vec3 to = reverseMove ? a : b;
  const float t = std::clamp(fraction, 0.0f, 1.0f);
  transform().setPosition(t >= 1.0f ? to : from + (to - from) * t);

  // The leg ends on its fraction, not on a distance of exactly zero that rounding can miss.
  // The very first step stands on the start of the leg, which counts as an end too.
  if (fraction < 1.0f && !firstStep_) return;
  firstStep_ = false;
  // reverseMove still names the leg that just ended; the next runs the other way.
  const float turn = reverseMove ? towardsB_ : towardsA_;
  Ship->transform().setRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f)));
  reverseMove = !reverseMove;
  startTime = now;
}

}  // namespace rockhaul
