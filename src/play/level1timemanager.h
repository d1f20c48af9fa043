#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"

namespace rockhaul {

// The short four-second countdown of the blasting sequence; it never ends a level.
class level1timemanager : public rh::Component {
 public:
  static constexpr std::string_view kName = "level1timemanager";
  rh::Ref<rh::Text> TimeText;
  float TimeVal = 0.0f;

  void Start() override;
  void ChangeTime();

  static void Describe(rh::ClassBuilder<level1timemanager>& c);
};

}  // namespace rockhaul
