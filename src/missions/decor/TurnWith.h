#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Draws its object's mesh turned as `spinner` has turned since the start, seen from the
// object: a drill's bit shows the spin of the part the drill switch turns, without moving the
// bit itself (which carries the drill's trigger).
class TurnWith : public rh::Component {
 public:
  static constexpr std::string_view kName = "TurnWith";

  rh::Ref<rh::GameObject> spinner;

  void Start() override;
  void Update() override;

  static void Describe(rh::ClassBuilder<TurnWith>& c);

 private:
  glm::quat Relative() const;

  glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace rockhaul
