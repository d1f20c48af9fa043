#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// Draws its object's camera from a point slowly circling `centre`, looking at it, instead of
// from the object: a turn around a backdrop. The object does not move, so nothing that plays
// sees it; it turns in real time, paused or not.
class CameraOrbit : public Component {
 public:
  static constexpr std::string_view kName = "CameraOrbit";
  glm::vec3 centre{0.0f};
  float radius = 10.0f;
  float height = 2.0f;  // of the eye above the centre
  float degreesPerSecond = 4.0f;
  float startDegrees = 0.0f;  // 0: on the centre's -z side, looking along +z

  void Update() override;
  // The camera's world matrix at the current angle (looking along its +z, as cameras do).
  glm::mat4 Eye() const;

  static void Describe(ClassBuilder<CameraOrbit>& c);

 private:
  float turned_ = 0.0f;  // degrees since the start
};

}  // namespace rh
