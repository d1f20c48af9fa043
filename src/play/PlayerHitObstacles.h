#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// An obstacle that costs the player 20 health per hit, then rests for 4.5 s. Its state is its
// own tag: "obstacle" while it can hurt, "Untagged" while it rests.
class PlayerHitObstacles : public rh::Component {
 public:
  static constexpr std::string_view kName = "PlayerHitObstacles";
  void OnCollisionEnter(rh::GameObject& other) override;
  void Calltotag();

  static void Describe(rh::ClassBuilder<PlayerHitObstacles>& c);
};

}  // namespace rockhaul
