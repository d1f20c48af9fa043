#include "engine/ui/Image.h"

#include <algorithm>

namespace rh {

void Image::setFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Describe(ClassBuilder<Image>& c) {
  c.field("colour", &Image::colour)
      .field("size", &Image::size)
      .field("fillMethod", &Image::fillMethod)
      .field("modal", &Image::modal)
      .property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

}  // namespace rh
