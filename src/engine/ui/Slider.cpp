#include "engine/ui/Slider.h"

#include <algorithm>

namespace rh {

void Slider::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  if (value_ == before) return;
  // A handler may destroy this slider or change its list; run a copy.
  std::vector<Handler> handlers = onValueChanged;
  for (const Handler& h : handlers) h.Call(Value(static_cast<double>(value_)));
}

void Slider::setValueWithoutNotify(float v) {
  // std::clamp asserts lo <= hi; a scene with the range reversed gets the minimum.
  value_ = std::max(minValue, std::min(v, maxValue));
}

void Slider::Awake() {
  setValueWithoutNotify(value_);
}

void Slider::Describe(ClassBuilder<Slider>& c) {
  // "value" sorts after the range in a scene file, so it is clamped into the bound range.
  c.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .property("value", &Slider::value, &Slider::setValueWithoutNotify)
      .field("size", &Slider::size)
      .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace rh
