#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// A coloured rectangle of `size` canvas units, centred on the object, optionally filled only
// in part (a health bar, a gauge).
class Image : public Component {
 public:
  static constexpr std::string_view kName = "Image";
  enum FillMethod { kHorizontal = 0, kVertical = 1, kRadial = 2 };

  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec2 size{100.0f, 100.0f};
  int fillMethod = kHorizontal;

  float fillAmount() const { return fillAmount_; }
  // Clamped into 0..1.
  void setFillAmount(float amount);

  static void Describe(ClassBuilder<Image>& c);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace rh
