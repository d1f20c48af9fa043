#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// A passenger that walks to the bus's climb point and is gone just before it gets there.
class WalktoBus : public rh::Component {
 public:
  static constexpr std::string_view kName = "WalktoBus";
  void StartWalking();

  static void Describe(rh::ClassBuilder<WalktoBus>& c);

 private:
  void DestroyChar();
};

}  // namespace rockhaul
