#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A pedestrian: touched by the player's machine it cries out, and the level fails 1 s later.
class Charecterhittofail : public rh::Component {
 public:
  static constexpr std::string_view kName = "Charecterhittofail";
  std::string Mansound = "cry";

  void OnCollisionEnter(rh::GameObject& other) override;
  void CalltoFail();

  static void Describe(rh::ClassBuilder<Charecterhittofail>& c);
};

}  // namespace rockhaul
