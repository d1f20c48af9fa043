#pragma once
#include <glm/glm.hpp>

namespace rh {
class Engine;
}

namespace rockhaul {

// The object named "tick" on a settings page, marking the chosen driving controls: at one place
// for the steering wheel and at another for the arrow buttons. Each page has its own places.
class ControlsTick {
 public:
  constexpr ControlsTick(const glm::vec3& steer, const glm::vec3& arrow)
      : steer_(steer), arrow_(arrow) {}

  // Marks the control mode in force.
  void ShowCurrent(rh::Engine& engine) const;
  // Marks the steering wheel, or the arrow buttons, and switches the control mode to it.
  void ChooseSteer(rh::Engine& engine) const;
  void ChooseArrow(rh::Engine& engine) const;

 private:
  void Place(rh::Engine& engine, bool steering) const;

  glm::vec3 steer_, arrow_;
};

}  // namespace rockhaul
