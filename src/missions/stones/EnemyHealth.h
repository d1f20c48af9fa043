#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"

namespace rockhaul {

// The bar that shows how far the stone being drilled is cut.
class EnemyHealth : public rh::Component {
 public:
  static constexpr std::string_view kName = "EnemyHealth";
  // Cut progress, 0..1, shared by every stone: the one being drilled carries on from it.
  static inline float Health = 0.0f;

  rh::Ref<rh::Image> HealthBar;

  void Update() override;

  static void Describe(rh::ClassBuilder<EnemyHealth>& c);
};

}  // namespace rockhaul
