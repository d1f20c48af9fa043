#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace rh {
class MeshRenderer;
}  // namespace rh

namespace rockhaul {

// Lights a pick-up zone's marking while a bucket or ladle (tagged "Doser") is in reach inside
// it: `lit` pulses brighter than its own colour, and is given that colour back when the arm
// leaves or the zone goes.
class PickupGlow : public rh::Component {
 public:
  static constexpr std::string_view kName = "PickupGlow";
  rh::Ref<rh::MeshRenderer> lit;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(rh::GameObject& other) override;
  void OnTriggerExit(rh::GameObject& other) override;
  void OnDisable() override;

  // The marking's colour `seconds` into the glow, from its own colour.
  static glm::vec4 Glow(glm::vec4 own, float seconds);

  static void Describe(rh::ClassBuilder<PickupGlow>& c);

 private:
  void Restore();

  int inReach_ = 0;  // arms inside the zone
  float glowing_ = 0.0f;
  glm::vec4 own_{0.0f};
  bool changed_ = false;  // the marking shows the glow, not its own colour
};

}  // namespace rockhaul
