#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Blinks between two pictures, 1.5 s each, until its scene goes.
class SplashimageOnoff : public rh::Component {
 public:
  static constexpr std::string_view kName = "SplashimageOnoff";
  rh::Ref<rh::GameObject> Spalsh1;
  rh::Ref<rh::GameObject> spalash2;

  void Start() override;
  void CalltoImageOn();
  void CalltoImageOff();

  static void Describe(rh::ClassBuilder<SplashimageOnoff>& c);
};

}  // namespace rockhaul
