#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The relay scene's component: loads the scene named in Levelname, or "Menu" when it is "".
class Loading : public rh::Component {
 public:
  static constexpr std::string_view kName = "Loading";
  // Set by every screen change just before it loads "Loading"; never cleared.
  static inline std::string Levelname;

  void Start() override;

  // The two steps of every screen change through the relay.
  static void Relay(rh::Engine& engine, const std::string& target);

  static void Describe(rh::ClassBuilder<Loading>& c);
};

}  // namespace rockhaul
