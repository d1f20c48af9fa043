#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"

namespace rockhaul {

// The player's health for the level, shown as a bar; the level fails when it is used up.
class playerHealthbar : public rh::Component {
 public:
  static constexpr std::string_view kName = "playerHealthbar";
  // Shared by the whole program: it carries the health left over to the complete screen.
  static inline float Health = 0.0f;

  rh::Ref<rh::Image> HealthBar;
  float MaxHealth = 100.0f;

  void Start() override;
  void Update() override;

  static void Describe(rh::ClassBuilder<playerHealthbar>& c);
};

}  // namespace rockhaul
