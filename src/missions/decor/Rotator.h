#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Turns its object about one of its own axes by `speed` degrees each frame. The turn is per
// frame and ignores the time scale, so it keeps turning while the game is paused. The named
// rotators differ only in the axis.
class Rotator : public rh::Component {
 public:
  enum class Axis { kX, kY, kZ };  // the object's own

  float speed = 0.0f;  // degrees per frame; unset in the scene, the object stays still

  void Update() override;

  template <class C>
  static void Describe(rh::ClassBuilder<C>& c) {
    c.field("speed", &Rotator::speed);
  }

 protected:
  explicit Rotator(Axis axis);

 private:
  glm::vec3 axis_;
};

}  // namespace rockhaul
