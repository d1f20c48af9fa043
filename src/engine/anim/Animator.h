#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// An animation state machine stand-in: the game only switches it on and off.
class Animator : public Component {
 public:
  static constexpr std::string_view kName = "Animator";
  std::string state;
  static void Describe(ClassBuilder<Animator>& c);
};

}  // namespace rh
