#include "missions/Charectermove270to90.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace rockhaul {

void Charectermove270to90::Start() {
  startTime = engine().time().time();
  journeyLength = glm::distance(pointA->transform().position(), pointB->transform().position());
}

void Charectermove270to90::Update() {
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
  const float turn = reverseMove ? -270.0f : -90.0f;
  Ship->transform().setRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f)));
  reverseMove = !reverseMove;
  startTime = now;
}

void Charectermove270to90::Describe(rh::ClassBuilder<Charectermove270to90>& c) {
  c.field("speed", &Charectermove270to90::speed)
      .field("Ship", &Charectermove270to90::Ship)
      .field("pointA", &Charectermove270to90::pointA)
      .field("pointB", &Charectermove270to90::pointB)
      .field("reverseMove", &Charectermove270to90::reverseMove);
}

}  // namespace rockhaul
