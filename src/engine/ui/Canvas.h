#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// The root of a scene's UI: 1920 x 1080 units, origin in the centre, y up. UI objects below it
// use their local positions as canvas units. A higher sort order draws on top.
class Canvas : public Component {
 public:
  static constexpr std::string_view kName = "Canvas";
  static constexpr glm::vec2 kReferenceSize{1920.0f, 1080.0f};
  int sortOrder = 0;

  static void Describe(ClassBuilder<Canvas>& c);
};

}  // namespace rh
