#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// Runs handlers bound in the scene when something enters a trigger on this object: the scene's
// way to start a scripted moment (passengers boarding as the player drives past) without a
// component of its own. Only objects carrying `tag`, themselves or on a parent (a vehicle's
// colliders sit on its parts), count; an empty tag lets anything in.
class TriggerEvents : public Component {
 public:
  static constexpr std::string_view kName = "TriggerEvents";
  std::string tag;
  bool once = true;  // fire on the first entry only
  std::vector<Handler> onEnter;

  void OnTriggerEnter(GameObject& other) override;

  static void Describe(ClassBuilder<TriggerEvents>& c);

 private:
  bool fired_ = false;
};

}  // namespace rh
