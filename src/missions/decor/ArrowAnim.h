#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// An arrow swaying from where the scene put it to a local (x, z) target and back, without end.
// Runs in scaled time, so it holds still while the game is paused.
class ArrowAnim : public rh::Component {
 public:
  static constexpr std::string_view kName = "ArrowAnim";
  float EndXPos = 0.0f;
  float EndZPos = 0.0f;
  float Time = 0.0f;  // seconds for one way

  void Start() override;

  static void Describe(rh::ClassBuilder<ArrowAnim>& c);
};

}  // namespace rockhaul
