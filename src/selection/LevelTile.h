#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"

namespace rockhaul {

// The face of one level button: the level's name and the gold stars of its best win so far.
// It sits on the name's object, with the stars below it.
class LevelTile : public rh::Component {
 public:
  static constexpr std::string_view kName = "LevelTile";
  int level = 0;
  rh::Ref<rh::Text> Name;
  // The first, second and third gold star; each is shown once that many were won.
  std::vector<rh::Ref<rh::GameObject>> Stars;

  void Start() override;

  static void Describe(rh::ClassBuilder<LevelTile>& c);
};

}  // namespace rockhaul
