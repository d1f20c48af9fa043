#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace rockhaul::vehicle {

// The chase view: behind and above the player's shown vehicle (the shown object tagged
// "Player" that carries a Vehicle, unless `target` names one), easing after it and swinging
// round as it turns. Machines listed in `orbitFor` (the crane, the excavator) get a wider view
// from behind one shoulder that takes in their arm wherever it points.
class FollowCamera : public rh::Component {
 public:
  static constexpr std::string_view kName = "FollowCamera";
  rh::Ref<rh::GameObject> target;
  float distance = 14.0f;
  float height = 6.0f;
  // Where the camera looks: this high above the vehicle, this far ahead of it.
  float lookHeight = 1.5f;
  float lookAhead = 4.0f;
  // How quickly the camera closes on its place and on the vehicle's heading, per second.
  float positionSmoothing = 4.0f;
  float headingSmoothing = 2.5f;

  std::vector<rh::Ref<rh::GameObject>> orbitFor;
  float orbitDistance = 20.0f;
  float orbitHeight = 11.0f;
  float orbitAngle = 35.0f;  // degrees off straight behind, to the left

  // The vehicle followed in the last frame (null: none shown).
  rh::GameObject* followed() const { return followed_.get(); }

  void OnEnable() override;
  void LateFollow(float dt);
  void Update() override;

  static void Describe(rh::ClassBuilder<FollowCamera>& c);

 private:
  rh::GameObject* FindTarget();
  bool Orbits(const rh::GameObject& o) const;

  rh::Ref<rh::GameObject> followed_;
  float heading_ = 0.0f;  // yaw in radians the camera sits behind
  bool snap_ = true;
};

}  // namespace rockhaul::vehicle
