#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// A horizontal slider of `size` canvas units. Setting the value clamps it into min..max and,
// when it changed, runs the value-changed handlers (a handler whose method takes a number gets
// the new value).
class Slider : public Component {
 public:
  static constexpr std::string_view kName = "Slider";
  float minValue = 0.0f;
  float maxValue = 1.0f;
  glm::vec2 size{400.0f, 40.0f};
  std::vector<Handler> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  // Without running the handlers (scene set-up).
  void setValueWithoutNotify(float v);

  // Keeps the value inside a range set after it (a prefab override of the range).
  void Awake() override;

  static void Describe(ClassBuilder<Slider>& c);

 private:
  float value_ = 0.0f;
};

}  // namespace rh
